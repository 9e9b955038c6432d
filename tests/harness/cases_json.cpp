// Writes the plain cases and the console cases out as JSON, for the runners of the builds that
// are not driven from C++ (the web build's, under node and in a browser):
//   { "plain": [ {name, input, output, host_output, exit_code, arguments, handles, left_out}... ],
//     "console": [ {name, rows, columns, groups: [[{terminal, character, scan}...]...], screen,
//                   cursor: {row, column}, exit_code, break_after_keys, left_out}... ],
//     "final_wait": [ {name, terminal, stored: {character, scan} or null, ends_the_wait}... ] }
// Byte strings are written with each byte as one character (U+0000 to U+00FF), so that a reader
// gets the bytes back exactly; left_out maps a build to its reason. A plain case's output is the
// web build's, host_output the host build's, which the web runners compare against.
#include <cstdio>
#include <string>

#include "harness/cases.h"
#include "harness/final_wait_keys.h"

namespace {

using namespace harness::cases;

std::string quoted(const std::string& bytes) {
  std::string out = "\"";
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '"' || byte == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte >= 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04X", byte);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string left_out_object(const LeftOut& left_out) {
  std::string out = "{";
  for (const Build build : all_builds) {
    const char* reason = left_out_reason(left_out, build);
    if (reason == nullptr) continue;
    if (out.size() > 1) out += ", ";
    out += quoted(build_name(build)) + ": " + quoted(reason);
  }
  return out + "}";
}

template <typename Item, typename Write>
std::string list(const std::vector<Item>& items, Write write, const char* separator = ", ") {
  std::string out = "[";
  for (std::size_t k = 0; k < items.size(); ++k) {
    if (k > 0) out += separator;
    out += write(items[k]);
  }
  return out + "]";
}

std::string plain_object(const PlainCase& c) {
  const std::size_t k = static_cast<std::size_t>(&c - plain_cases(Build::web).data());
  return "{\"name\": " + quoted(c.name) + ", \"input\": " + quoted(c.input) +
         ", \"output\": " + quoted(c.output) +
         ", \"host_output\": " + quoted(plain_cases(Build::host)[k].output) +
         ", \"exit_code\": " + std::to_string(c.exit_code) +
         ", \"arguments\": " + list(c.arguments, quoted) +
         ", \"handles\": " + quoted(handles_name(c.handles)) +
         ", \"left_out\": " + left_out_object(c.left_out) + "}";
}

std::string key_object(const Key& key) {
  return "{\"terminal\": " + quoted(key.terminal) +
         ", \"character\": " + std::to_string(key.character) +
         ", \"scan\": " + std::to_string(key.scan) + "}";
}

std::string console_object(const ConsoleCase& c) {
  return "{\"name\": " + quoted(c.name) + ", \"rows\": " + std::to_string(c.rows) +
         ", \"columns\": " + std::to_string(c.columns) + ", \"groups\": " +
         list(c.groups, [](const std::vector<Key>& group) { return list(group, key_object); }) +
         ", \"screen\": " + list(c.screen, quoted) + ", \"cursor\": {\"row\": " +
         std::to_string(c.cursor_row) + ", \"column\": " + std::to_string(c.cursor_column) +
         "}, \"exit_code\": " + std::to_string(c.exit_code) +
         ", \"break_after_keys\": " + (c.break_after_keys ? "true" : "false") +
         ", \"left_out\": " + left_out_object(c.left_out) + "}";
}

std::string final_wait_object(const final_wait::FinalWaitKey& key) {
  const std::string stored =
      key.stored ? "{\"character\": " + std::to_string(key.stored->character) +
                       ", \"scan\": " + std::to_string(key.stored->scan) + "}"
                 : "null";
  return "{\"name\": " + quoted(key.name) + ", \"terminal\": " + quoted(key.terminal) +
         ", \"stored\": " + stored +
         ", \"ends_the_wait\": " + (key.ends_the_wait ? "true" : "false") + "}";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: cases_json OUTPUT.json\n");
    return 2;
  }
  const std::string json = "{\n\"plain\": " + list(plain_cases(Build::web), plain_object, ",\n  ") +
                           ",\n\"console\": " + list(console_cases(), console_object, ",\n  ") +
                           ",\n\"final_wait\": " +
                           list(final_wait::final_wait_keys, final_wait_object, ",\n  ") + "\n}\n";
  std::FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr || std::fwrite(json.data(), 1, json.size(), out) != json.size() ||
      std::fclose(out) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
