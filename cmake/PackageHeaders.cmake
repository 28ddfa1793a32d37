# Run by cpack on each .deb it made: the three members' ar headers carry the
# modes of the files cpack wrote them from, which the packager's umask
# shaped. They get the one mode dpkg-deb writes, 100644, in place; the
# field is eight characters either way, so nothing else moves.
find_program(ZVONKOPAD_DD dd REQUIRED)
foreach(package ${CPACK_PACKAGE_FILES})
    file(SIZE ${package} length)
    set(offset 8) # after "!<arch>\n"
    while(offset LESS length)
        # name 16, time 12, owner 6, group 6, mode 8, size 10, "`\n"
        file(READ ${package} header OFFSET ${offset} LIMIT 60)
        string(SUBSTRING "${header}" 48 10 size)
        string(STRIP "${size}" size)
        math(EXPR mode "${offset} + 40")
        execute_process(
            COMMAND printf "100644  "
            COMMAND ${ZVONKOPAD_DD} of=${package} bs=1 seek=${mode} conv=notrunc status=none
            COMMAND_ERROR_IS_FATAL ANY)
        math(EXPR offset "${offset} + 60 + ${size} + ${size} % 2")
    endwhile()
endforeach()
