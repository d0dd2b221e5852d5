# The soak runs the program's own headless loop.
target_link_libraries(bench_SoakRun PRIVATE vd_applib)
