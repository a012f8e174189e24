# libFuzzer targets, one per reader of outside input: the content loaders and
# the saved records. Only the fuzz preset (clang) builds them; the whole game
# is then compiled with coverage, ASan and UBSan. ctest replays the seed
# corpus in fuzz/corpus/<target>/ once; scripts/fuzz runs them for a while.
add_custom_target(fuzz_targets)
file(GLOB ZW_FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*_fuzz.cpp)
foreach(source ${ZW_FUZZ_SOURCES})
  get_filename_component(target ${source} NAME_WE)
  string(REGEX REPLACE "_fuzz$" "" corpus ${target})
  add_executable(${target} ${source})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_options(${target} PRIVATE ${ZW_WARNINGS})
  target_link_libraries(${target} PRIVATE zw_game)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzz_targets ${target})
  add_test(NAME ${target}.corpus COMMAND ${target} -runs=0 ${CMAKE_SOURCE_DIR}/fuzz/corpus/${corpus})
endforeach()
