set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

add_compile_options(-Wall -Wextra -ffp-contract=off)
if(KAVREL_WERROR)
    add_compile_options(-Werror)
endif()

if(KAVREL_SANITIZE)
    add_compile_options(-fsanitize=${KAVREL_SANITIZE} -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${KAVREL_SANITIZE})
endif()

if(KAVREL_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
    add_compile_definitions(KAVREL_FUZZING)
endif()
