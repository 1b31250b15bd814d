#pragma once
// What the downloaded scripts may do besides the script interface. Content
// scripts are trusted as the game's own code; these limits keep a path or a
// chunk that a script builds from outside data (a server answer, a chat
// line) from reaching the device beyond the client's own folders.
//
// After Install, in the host's state:
//   - no process or native-library access: os.execute, io.popen,
//     package.loadlib and package.searchpath are gone;
//   - LuaJIT's "ffi" is not loadable: require("ffi") fails and no table of
//     it is reachable (package.loaded, package.preload, globals). It is
//     opened once here and kept only in the registry, under a key of ours,
//     so that nothing the runtime does later (a 64-bit literal such as 1LL,
//     a chunk marked as using it) opens and registers it again; scripts get
//     no handle on the registry (debug.getregistry is gone), and
//     "string.buffer", which hands out raw pointers, is not offered;
//   - `load` and `loadstring` take source text only (a binary chunk is not
//     checked by the runtime and could reach any memory); the script reader
//     (require, dofile, loadfile) still takes what the bundles hold;
//   - the path-taking file operations act inside the client's own folders
//     only (see ClientFolders.h): io.open, io.lines, io.input and io.output
//     with a name read inside any of them and write, append or update
//     inside the persistent and temporary folders; os.remove and os.rename
//     act on entries below those two; os.tmpname names a new file in the
//     temporary folder. A path outside answers as a missing file does: io.open,
//     os.remove and os.rename give nil, "<path>: outside the client's
//     folders" and EACCES; io.lines, io.input and io.output raise that text.
//
// The wrapped io functions call the runtime's own ones directly (not through
// a script-visible value), so the unconfined originals are reachable from no
// table, upvalue or environment. Main thread only.

#include <lua.hpp>

namespace vaskor::host {

struct ScriptSandbox {
    // The message part after "<path>: " for a path outside the folders.
    static constexpr const char* Outside = "outside the client's folders";

    // Applies the limits above to a state whose standard libraries are open.
    static void Install(lua_State* L);
};

}  // namespace vaskor::host
