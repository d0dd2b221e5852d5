# Target helpers: the engine, the game, the program, tests, benchmarks and fuzzers.
#
# Our own code builds with warnings as errors, strict float semantics (no contraction,
# no fast-math) and, in game/, warnings on float-to-double promotion.

set(VD_COMMON_FLAGS -Wall -Wextra -Werror -ffp-contract=off -fno-fast-math)
set(VD_GAME_FLAGS   -Wdouble-promotion)

find_package(Threads REQUIRED)
find_package(OpenSSL QUIET COMPONENTS Crypto)
find_package(nlohmann_json 3 QUIET)

function(vd_our_flags target)
  target_compile_options(${target} PRIVATE ${VD_COMMON_FLAGS})
endfunction()

# A copy of assets/ beside the programs (bin/assets), made again whenever a file there changes,
# comes or goes; the programs look for it there at run time. An install puts the programs in
# bin/ and the assets in share/vorrowdun/assets, where they look next.
function(vd_place_assets)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
  set(placed ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/assets)
  set(stamp ${CMAKE_BINARY_DIR}/assets.placed)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${placed}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/assets ${placed}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${files}
    COMMENT "Placing the assets beside the programs")
  add_custom_target(vd_assets ALL DEPENDS ${stamp})
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION share/vorrowdun/assets)
endfunction()

function(vd_engine_library)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/engine/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "/engine/backend/")
  add_library(vd_engine STATIC ${srcs} ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  target_include_directories(vd_engine PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(vd_engine PUBLIC Threads::Threads)
  if(OpenSSL_FOUND)
    target_link_libraries(vd_engine PUBLIC OpenSSL::Crypto)
  endif()
  if(nlohmann_json_FOUND)
    target_link_libraries(vd_engine PUBLIC nlohmann_json::nlohmann_json)
  endif()
  vd_our_flags(vd_engine)
  # Every program finds the assets beside itself: whatever links the engine gets them placed.
  vd_place_assets()
  add_dependencies(vd_engine vd_assets)

  if(VD_BUILD_DESKTOP)
    file(GLOB_RECURSE bsrcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/engine/backend/*.cpp)
    if(bsrcs)
      add_library(vd_backend STATIC ${bsrcs})
      target_link_libraries(vd_backend PUBLIC vd_engine)
      vd_our_flags(vd_backend)
      if(EXISTS ${PROJECT_SOURCE_DIR}/engine/backend/Backend.cmake)
        include(${PROJECT_SOURCE_DIR}/engine/backend/Backend.cmake)
      endif()
    endif()
  endif()
endfunction()

function(vd_game_library)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/game/*.cpp)
  add_library(vd_game STATIC ${srcs} ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  target_link_libraries(vd_game PUBLIC vd_engine)
  vd_our_flags(vd_game)
  target_compile_options(vd_game PRIVATE ${VD_GAME_FLAGS})
endfunction()

function(vd_app)
  # app/main.cpp is the program; the rest of app/ (options, composition) is a library the
  # tests link too.
  file(GLOB srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/app/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "/app/main\\.cpp$")
  # The desktop runner needs the window backend.
  if(NOT TARGET vd_backend)
    list(FILTER srcs EXCLUDE REGEX "/app/Desktop\\.cpp$")
  endif()
  add_library(vd_applib STATIC ${srcs} ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  target_link_libraries(vd_applib PUBLIC vd_game)
  vd_our_flags(vd_applib)
  if(TARGET vd_backend)
    target_link_libraries(vd_applib PUBLIC vd_backend)
    target_compile_definitions(vd_applib PUBLIC VD_HAVE_DESKTOP=1)
  endif()
  add_executable(vorrowdun ${PROJECT_SOURCE_DIR}/app/main.cpp)
  target_link_libraries(vorrowdun PRIVATE vd_applib)
  vd_our_flags(vorrowdun)
  install(TARGETS vorrowdun RUNTIME DESTINATION bin)
endfunction()

# One test program per folder of tests/ that holds sources (tests/support is the shared
# fixture library). Folder tests/engine/core gives test_engine_core.
function(vd_tests)
  find_package(GTest REQUIRED)
  include(GoogleTest)
  file(GLOB_RECURSE support CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/support/*.cpp)
  add_library(vd_testsupport STATIC ${support} ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  target_link_libraries(vd_testsupport PUBLIC vd_applib GTest::gtest GTest::gmock)
  target_include_directories(vd_testsupport PUBLIC ${PROJECT_SOURCE_DIR}/tests)
  vd_our_flags(vd_testsupport)

  # The string table's shape and its eleven language columns are checked as a test too.
  find_package(Python3 COMPONENTS Interpreter)
  if(Python3_Interpreter_FOUND)
    add_test(NAME StringTable.EveryRowFilledInEveryLanguage
             COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/check-strings)
    # The kill -9 script's checker passes a sound data folder and rejects damaged ones. Its folder
    # is an idle run saved at the first morning: on Easy, where the idle player lives that long.
    add_test(NAME KillSaves.TheCheckerRejectsDamagedSaves
             COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/kill-saves --test-checker
                     --level 4 --program $<TARGET_FILE:vorrowdun>)
  endif()

  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/*.cpp)
  set(dirs "")
  foreach(f ${all})
    get_filename_component(d ${f} DIRECTORY)
    list(APPEND dirs ${d})
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  foreach(d ${dirs})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${d})
    if(rel MATCHES "^support")
      continue()
    endif()
    # Desktop window tests need the backend; they build only where it does.
    if(rel MATCHES "^(engine/backend|app/desktop)" AND NOT TARGET vd_backend)
      continue()
    endif()
    string(REPLACE "/" "_" name "test_${rel}")
    file(GLOB srcs CONFIGURE_DEPENDS ${d}/*.cpp)
    add_executable(${name} ${srcs})
    target_link_libraries(${name} PRIVATE vd_testsupport GTest::gtest_main)
    # The program's own tests run it, from beside themselves.
    if(rel MATCHES "^app")
      add_dependencies(${name} vorrowdun)
    endif()
    vd_our_flags(${name})
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endforeach()
endfunction()

# One benchmark program per source in bench/ (bench/support/ is shared).
function(vd_benches)
  find_package(benchmark REQUIRED)
  file(GLOB support CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/support/*.cpp)
  file(GLOB benches CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/*.cpp)
  foreach(b ${benches})
    get_filename_component(n ${b} NAME_WE)
    add_executable(bench_${n} ${b} ${support})
    target_link_libraries(bench_${n} PRIVATE vd_game benchmark::benchmark)
    target_include_directories(bench_${n} PRIVATE ${PROJECT_SOURCE_DIR}/bench ${PROJECT_SOURCE_DIR}/tests)
    vd_our_flags(bench_${n})
    if(EXISTS ${PROJECT_SOURCE_DIR}/bench/${n}.cmake)
      include(${PROJECT_SOURCE_DIR}/bench/${n}.cmake)
    endif()
  endforeach()
endfunction()

# One libFuzzer program per source in fuzz/ (fuzz/support/ is shared). The fuzz preset builds
# every library with -fsanitize=fuzzer-no-link, so the fuzzer sees coverage inside the engine and
# the game too.
function(vd_fuzzers)
  file(GLOB support CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/fuzz/support/*.cpp)
  file(GLOB fuzzers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/fuzz/*.cpp)
  foreach(f ${fuzzers})
    get_filename_component(n ${f} NAME_WE)
    add_executable(fuzz_${n} ${f} ${support})
    target_link_libraries(fuzz_${n} PRIVATE vd_game)
    target_include_directories(fuzz_${n} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz)
    vd_our_flags(fuzz_${n})
    target_compile_options(fuzz_${n} PRIVATE -fsanitize=fuzzer)
    target_link_options(fuzz_${n} PRIVATE -fsanitize=fuzzer)
  endforeach()
endfunction()
