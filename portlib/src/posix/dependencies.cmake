# The libraries of the print queue kind (libcups) and of network discovery (the Avahi client).
pkg_check_modules(AVAHI_CLIENT REQUIRED IMPORTED_TARGET avahi-client)
# Debian's libcups2-dev ships no pkg-config file; CMake's own module finds it then.
pkg_check_modules(CUPS IMPORTED_TARGET cups)
if(CUPS_FOUND)
  set(KOVAPORT_CUPS_TARGET PkgConfig::CUPS)
else()
  find_package(Cups REQUIRED)
  set(KOVAPORT_CUPS_TARGET Cups::Cups)
endif()
target_link_libraries(kovaport_core PUBLIC ${KOVAPORT_CUPS_TARGET} PkgConfig::AVAHI_CLIENT)
