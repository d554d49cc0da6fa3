# cmake -DPROGRAMS=a;b -P check_pure_links.cmake
# Fails, naming program and library, when a program loads SDL, curl, OpenSSL or SQLite: the
# programs of the games' rules must run without any of them.
cmake_minimum_required(VERSION 3.25)
if(NOT PROGRAMS)
    message(FATAL_ERROR "usage: cmake -DPROGRAMS=program;... -P check_pure_links.cmake")
endif()

set(faults 0)
foreach(program IN LISTS PROGRAMS)
    execute_process(COMMAND ldd ${program} OUTPUT_VARIABLE listed RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message("${program}: ldd failed")
        math(EXPR faults "${faults} + 1")
        continue()
    endif()
    # Each line of ldd starts with a tab and the library's name.
    string(REGEX MATCHALL "\tlib(SDL2[A-Za-z_]*|curl|crypto|ssl|sqlite3)[-.]" found "${listed}")
    get_filename_component(name ${program} NAME)
    foreach(lib IN LISTS found)
        string(STRIP "${lib}" lib)
        string(REGEX REPLACE "[-.]$" "" lib "${lib}")
        message("${name}: loads ${lib}")
        math(EXPR faults "${faults} + 1")
    endforeach()
endforeach()

list(LENGTH PROGRAMS checked)
if(faults GREATER 0)
    message(FATAL_ERROR "${faults} platform librar(ies) in the games' rules programs (${checked} checked)")
endif()
message("the games' rules load no SDL, curl, OpenSSL or SQLite: ${checked} programs checked")
