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

# The window's content readers (figures, clips, materials, effect looks, dressing) need
# no OpenGL, so they are built here on their own and fuzzed like the game's.
add_library(zw_look_readers STATIC
  ${CMAKE_SOURCE_DIR}/src/render/figure/clip_loader.cpp
  ${CMAKE_SOURCE_DIR}/src/render/figure/figure_fields.cpp
  ${CMAKE_SOURCE_DIR}/src/render/figure/figure_loader.cpp
  ${CMAKE_SOURCE_DIR}/src/render/figure/skeleton.cpp
  ${CMAKE_SOURCE_DIR}/src/render/dressing.cpp
  ${CMAKE_SOURCE_DIR}/src/render/effect_looks.cpp
  ${CMAKE_SOURCE_DIR}/src/render/look_color.cpp
  ${CMAKE_SOURCE_DIR}/src/render/material_table.cpp)
target_include_directories(zw_look_readers PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_compile_options(zw_look_readers PRIVATE ${ZW_WARNINGS})
target_link_libraries(zw_look_readers PUBLIC zw_engine)
foreach(target figures_fuzz clips_fuzz materials_fuzz effects_fuzz dressing_fuzz)
  target_link_libraries(${target} PRIVATE zw_look_readers)
endforeach()
