# Every outside library is found here once and exposed as an imported target,
# so area folders only name what they link.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(ZLIB REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(CURL REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(LibLZMA REQUIRED)
find_package(msgpack-cxx QUIET)

pkg_check_modules(LUAJIT REQUIRED IMPORTED_TARGET luajit)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
# CRC-32 of bundle payloads (folded with carry-less multiplies where the CPU has them).
pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET libdeflate)
pkg_check_modules(POLYCLIPPING REQUIRED IMPORTED_TARGET polyclipping)
pkg_check_modules(SPEEX REQUIRED IMPORTED_TARGET speex)
pkg_check_modules(VOAMRWBENC REQUIRED IMPORTED_TARGET vo-amrwbenc)
pkg_check_modules(OPENCORE_AMRWB REQUIRED IMPORTED_TARGET opencore-amrwb)

# lua-cjson and LuaBitOp ship static archives built against the 5.1 API that
# LuaJIT speaks.
find_library(LUA_CJSON_LIB NAMES lua5.1-cjson.a liblua5.1-cjson.a lua5.1-cjson REQUIRED)
find_library(LUA_SOCKET_LIB NAMES lua5.1-socket.a liblua5.1-socket.a lua5.1-socket)
add_library(vaskor_dep_cjson INTERFACE)
target_link_libraries(vaskor_dep_cjson INTERFACE ${LUA_CJSON_LIB})
add_library(vaskor_dep_luasocket INTERFACE)
if(LUA_SOCKET_LIB)
  target_link_libraries(vaskor_dep_luasocket INTERFACE ${LUA_SOCKET_LIB})
  target_compile_definitions(vaskor_dep_luasocket INTERFACE VASKOR_HAVE_LUASOCKET=1)
endif()

add_library(vaskor_dep_msgpack INTERFACE)
if(TARGET msgpack-cxx)
  target_link_libraries(vaskor_dep_msgpack INTERFACE msgpack-cxx)
endif()
target_compile_definitions(vaskor_dep_msgpack INTERFACE MSGPACK_NO_BOOST=1)

# Debian builds cpp-httplib as a shared library (loopback test servers only).
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
add_library(vaskor_dep_httplib INTERFACE)
target_link_libraries(vaskor_dep_httplib INTERFACE PkgConfig::HTTPLIB Threads::Threads)

find_package(GTest)
find_package(benchmark QUIET)
