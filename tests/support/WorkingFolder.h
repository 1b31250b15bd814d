#pragma once
// Every test executable runs in a working folder of its own, empty when it
// starts: a test that writes by a relative name (or into ".") leaves the
// file there, and the run fails naming it, instead of littering the folder
// the executable was started from (ctest starts every test of an area in the
// same one). Tests write only into their own temporary folders (TempDir).
//
// The support sources that every test executable links refer to the guard
// below, which brings it (and its registration) into the executable.

namespace vaskor::test {

extern const bool kWorkingFolderGuard;

}  // namespace vaskor::test

// Keeps the reference to the guard in the object file that names it.
#define VASKOR_TEST_USES_WORKING_FOLDER                                                          \
    namespace vaskor::test {                                                                     \
    [[gnu::used]] static const bool* const kWorkingFolderAnchor = &kWorkingFolderGuard;           \
    }
