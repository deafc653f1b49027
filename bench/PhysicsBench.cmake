# The overlap world's fixed step against Bullet's collision world on the same forest scene.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
norix_benchmark(bench_physics PhysicsBench.cpp DEPS norix_physics PkgConfig::BULLET)
