# The drawing benchmark opens a window on its own X server (Xvfb, Mesa's software renderer):
# it needs the desktop backend; without it the benchmark is left out of the build.
if(TARGET vd_backend)
  target_link_libraries(bench_DrawBench PRIVATE vd_backend)
  target_sources(bench_DrawBench PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/VirtualDisplay.cpp)
else()
  set_target_properties(bench_DrawBench PROPERTIES EXCLUDE_FROM_ALL TRUE)
endif()
