# The jump list reader and the picture check under libFuzzer, with
# AddressSanitizer and UndefinedBehaviorSanitizer (the fuzz preset, clang):
# the rules and the check they stand on are instrumented for the fuzzer too.
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -g)
add_link_options(-fsanitize=address,undefined)
add_subdirectory(files)
add_subdirectory(game)
add_subdirectory(tests/fuzz)
