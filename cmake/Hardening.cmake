# The hardening Debian builds its packages with (what `dpkg-buildflags` gives
# with DEB_BUILD_MAINT_OPTIONS=hardening=+all on amd64), for every build, so
# the program tested is the program packaged. Written out rather than asked
# of dpkg-buildflags, which a player's machine need not have.
option(ZVONKOPAD_HARDENING "Build with Debian's hardening flags" ON)
if(NOT ZVONKOPAD_HARDENING)
    return()
endif()

include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(
    -fstack-protector-strong -fstack-clash-protection -fcf-protection
    -Wformat -Werror=format-security)
# Fortification needs the optimiser; without it GCC only warns.
add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
add_link_options(LINKER:-z,relro LINKER:-z,now)
