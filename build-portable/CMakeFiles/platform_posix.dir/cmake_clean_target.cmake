file(REMOVE_RECURSE
  "libplatform_posix.a"
)
