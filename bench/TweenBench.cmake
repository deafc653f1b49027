norix_benchmark(bench_engine_tween TweenBench.cpp DEPS norix_tween)
