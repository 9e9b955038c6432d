file(REMOVE_RECURSE
  "libplatform_common.a"
)
