norix_benchmark(bench_engine_ui UiBench.cpp DEPS norix_ui)
