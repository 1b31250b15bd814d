// The one source of the precompiled-header targets (cmake/VaskorTargets.cmake):
// they exist to build the shared header sets.
