file(REMOVE_RECURSE
  "libplatform_memory.a"
)
