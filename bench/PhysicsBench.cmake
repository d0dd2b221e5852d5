# The physics benchmark runs beside Bullet's collision world (libbullet-dev, a benchmark-only
# package); without it the benchmark is left out of the build.
find_package(Bullet MODULE QUIET)
if(BULLET_FOUND)
  target_include_directories(bench_PhysicsBench SYSTEM PRIVATE ${BULLET_INCLUDE_DIRS})
  target_link_libraries(bench_PhysicsBench PRIVATE ${BULLET_LIBRARIES})
else()
  set_target_properties(bench_PhysicsBench PROPERTIES EXCLUDE_FROM_ALL TRUE)
endif()
