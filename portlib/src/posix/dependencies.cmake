# The libraries of the print queue kind (libcups) and of network discovery (the Avahi client):
# their headers at build time; the libraries themselves are opened by their SONAMEs when first
# used (system_library.cpp), so that a program that never uses them does not load them.
pkg_check_modules(AVAHI_CLIENT REQUIRED IMPORTED_TARGET avahi-client)
# Debian's libcups2-dev ships no pkg-config file; CMake's own module finds it then.
pkg_check_modules(CUPS IMPORTED_TARGET cups)
if(CUPS_FOUND)
  set(KOVAPORT_CUPS_TARGET PkgConfig::CUPS)
else()
  find_package(Cups REQUIRED)
  set(KOVAPORT_CUPS_TARGET Cups::Cups)
endif()
target_include_directories(kovaport_core PRIVATE
    $<TARGET_PROPERTY:${KOVAPORT_CUPS_TARGET},INTERFACE_INCLUDE_DIRECTORIES>
    $<TARGET_PROPERTY:PkgConfig::AVAHI_CLIENT,INTERFACE_INCLUDE_DIRECTORIES>)
target_link_libraries(kovaport_core PUBLIC ${CMAKE_DL_LIBS})
# The tests ask the print service and the DNS-SD daemon themselves.
set(KOVAPORT_TEST_LIBRARIES ${KOVAPORT_CUPS_TARGET} PkgConfig::AVAHI_CLIENT)
