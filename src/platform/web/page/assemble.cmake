# Makes the page in OUT_DIR from the files in PAGE_DIR: index.html with symcheck.css, symcheck.js,
# its icon symcheck.svg, the cursor's image symcheck-cursor.png and WASM beside it; symcheck.html,
# the same page in one file with the styles, the script and the .wasm (as base64) inlined in
# classic elements and the two images as data: addresses, so that it runs from file://;
# symcheck.mjs.
# Both pages carry VERSION in their title; the one-file page, which travels alone, carries
# LICENSE in a comment at its top.
cmake_minimum_required(VERSION 3.25)  # the script's policies: "@VERSION@" is text, not a reference
foreach(file symcheck.css symcheck.svg symcheck-cursor.png symcheck.mjs)
  configure_file(${PAGE_DIR}/${file} ${OUT_DIR}/${file} COPYONLY)
endforeach()

# The script clamps the size in the page's address to what the display holds, which the PC model
# in DISPLAY_MODEL names: written into the script here, so that the two cannot part.
file(STRINGS ${DISPLAY_MODEL} extent_line REGEX "display_max_extent = [0-9]+;")
if(NOT extent_line MATCHES "display_max_extent = ([0-9]+)")
  message(FATAL_ERROR "${DISPLAY_MODEL} names no display_max_extent")
endif()
set(max_extent ${CMAKE_MATCH_1})
set(extent_marker "@DISPLAY_MAX_EXTENT@")
file(READ ${PAGE_DIR}/symcheck.js script)
string(FIND "${script}" "${extent_marker}" extent_at)
if(extent_at EQUAL -1)
  message(FATAL_ERROR "symcheck.js holds no ${extent_marker} to write the display's extent in")
endif()
string(REPLACE "${extent_marker}" "${max_extent}" script "${script}")
file(WRITE ${OUT_DIR}/symcheck.js "${script}")

file(READ ${PAGE_DIR}/index.html page)
string(REPLACE "@VERSION@" "${VERSION}" page "${page}")
file(READ ${PAGE_DIR}/symcheck.css styles)
string(FIND "${script}" "</script" closing)
if(NOT closing EQUAL -1)
  message(FATAL_ERROR "symcheck.js holds \"</script\", which would end its inlined element")
endif()

set(styles_marker "<!-- styles -->")
set(script_marker "<!-- script -->")
# The served page's script is fetched with the styles, run once the page is parsed, and the page
# not drawn before it has run, so that the screen has its size from the first frame.
string(REPLACE "${styles_marker}" "<link rel=\"stylesheet\" href=\"symcheck.css\">
<script src=\"symcheck.js\" defer blocking=\"render\"></script>" served "${page}")
string(REPLACE "${script_marker}\n" "" served "${served}")
file(WRITE ${OUT_DIR}/index.html "${served}")

execute_process(COMMAND base64 -w 0 ${WASM} OUTPUT_VARIABLE wasm_base64 RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "base64 of ${WASM} failed")
endif()
file(READ ${LICENSE} license)
string(FIND "${license}" "--" dashes)
if(NOT dashes EQUAL -1)
  message(FATAL_ERROR "${LICENSE} holds \"--\", which no HTML comment may")
endif()
string(REPLACE "<!DOCTYPE html>\n" "<!DOCTYPE html>\n<!--\n${license}-->\n" whole "${page}")
string(REPLACE "${styles_marker}" "<style>\n${styles}</style>" whole "${whole}")
string(REPLACE "${script_marker}"
       "<script>var SYMCHECK_WASM_BASE64 = \"${wasm_base64}\";</script>\n<script>\n${script}</script>"
       whole "${whole}")
# Its images too, as data: addresses.
foreach(image "symcheck.svg;image/svg+xml;href=\"@\"" "symcheck-cursor.png;image/png;url(@)")
  list(GET image 0 name)
  list(GET image 1 type)
  list(GET image 2 reference)
  execute_process(COMMAND base64 -w 0 ${PAGE_DIR}/${name} OUTPUT_VARIABLE image_base64
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "base64 of ${name} failed")
  endif()
  string(REPLACE "@" "${name}" from "${reference}")
  string(REPLACE "@" "data:${type};base64,${image_base64}" to "${reference}")
  string(REPLACE "${from}" "${to}" whole "${whole}")
endforeach()
file(WRITE ${OUT_DIR}/symcheck.html "${whole}")
