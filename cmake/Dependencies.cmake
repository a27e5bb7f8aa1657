# Everything here comes from the Debian packages of packages.txt.

find_package(Qt6 6.4 REQUIRED COMPONENTS Core DBus Gui Network PrintSupport SerialPort Test Widgets)
find_package(GTest REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(LibPq REQUIRED IMPORTED_TARGET libpq)
pkg_check_modules(Sodium REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(Sqlite REQUIRED IMPORTED_TARGET sqlite3>=3.40)

# Qt Test defines each target's folders as macros, which would defeat the shared precompiled header.
set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)
