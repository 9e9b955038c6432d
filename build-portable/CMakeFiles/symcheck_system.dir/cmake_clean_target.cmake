file(REMOVE_RECURSE
  "libsymcheck_system.a"
)
