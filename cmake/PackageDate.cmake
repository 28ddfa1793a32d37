# Read by cpack before it packs: the time every member of the package is
# stamped with. A caller's SOURCE_DATE_EPOCH wins; otherwise the time of the
# last commit, so that every clone of a commit packs the same; outside git
# (a source tarball) the date of the newest changelog entry, as dpkg takes it.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    return()
endif()

set(source ${CPACK_ZVONKOPAD_SOURCE_DIR})
set(epoch "")
find_program(ZVONKOPAD_GIT git)
if(ZVONKOPAD_GIT AND EXISTS ${source}/.git)
    # Also when the checkout belongs to another user (root packing it, say).
    execute_process(COMMAND ${ZVONKOPAD_GIT} -c safe.directory=* -C ${source} log -1 --format=%ct
        OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(NOT epoch MATCHES "^[0-9]+$")
    # " -- Name <mail>  Tue, 22 Dec 2026 08:00:00 +0000"
    file(STRINGS ${source}/data/changelog trailer REGEX "^ -- .*>  " LIMIT_COUNT 1)
    string(REGEX REPLACE "^.*>  " "" date "${trailer}")
    execute_process(COMMAND date -u -d "${date}" +%s
        OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT epoch MATCHES "^[0-9]+$")
        message(FATAL_ERROR "no dated entry at the top of ${source}/data/changelog")
    endif()
endif()
set(ENV{SOURCE_DATE_EPOCH} ${epoch})
