// Costs of the five-byte arithmetic and the number conversions.
#include <benchmark/benchmark.h>

#include <cstring>

#include "basic/numbers/number_conversion.h"
#include "basic/numbers/real_arith.h"

namespace {

using kry::Num;

// Parses operands once, outside the timed loops, so that the arithmetic and formatting benchmarks
// measure only their own call. The carriage return ending each text stops the digit scan, and the
// count of characters used is dropped. Inside the loops DoNotOptimize hides the operands' values
// from the compiler and keeps results alive, so calls are neither folded nor removed.
Num read(const char* s) {
  size_t used;
  return kry::read_number(reinterpret_cast<const uint8_t*>(s), used);
}

// The operands' binary exponents are ten apart, so their mantissas do not line up.
void BM_RealAdd(benchmark::State& state) {
  Num a = read("1.2345678\r"), b = read("0.000987654\r");
  for (auto _ : state) {
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
    benchmark::DoNotOptimize(kry::real_add(a, b));
  }
}
BENCHMARK(BM_RealAdd);

// The operands agree in their first seven digits, so most leading mantissa bits cancel.
void BM_RealSubtractCancelling(benchmark::State& state) {
  Num a = read("1.2345678\r"), b = read("1.2345677\r");
  for (auto _ : state) {
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
    benchmark::DoNotOptimize(kry::real_sub(a, b));
  }
}
BENCHMARK(BM_RealSubtractCancelling);

void BM_RealMultiply(benchmark::State& state) {
  Num a = read("1.2345678\r"), b = read("98765.4321\r");
  for (auto _ : state) {
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
    benchmark::DoNotOptimize(kry::real_mul(a, b));
  }
}
BENCHMARK(BM_RealMultiply);

// Same operands as the multiplication, so the two costs compare directly.
void BM_RealDivide(benchmark::State& state) {
  Num a = read("1.2345678\r"), b = read("98765.4321\r");
  for (auto _ : state) {
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
    benchmark::DoNotOptimize(kry::real_div(a, b));
  }
}
BENCHMARK(BM_RealDivide);

void BM_IntegerAddThroughOperatorTable(benchmark::State& state) {
  Num a = kry::int_num(123456), b = kry::int_num(-789);
  for (auto _ : state) {
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
    benchmark::DoNotOptimize(kry::apply_operator(kry::opcode::ADD, a, b));
  }
}
BENCHMARK(BM_IntegerAddThroughOperatorTable);

// 12345.678 needs one scaling step, a multiplication by 10^5, to give a ten-digit integer.
void BM_FormatNumber(benchmark::State& state) {
  Num v = read("12345.678\r");
  uint8_t out[256];
  for (auto _ : state) {
    benchmark::DoNotOptimize(v);
    benchmark::DoNotOptimize(kry::format_number(v, 0x90A, out));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FormatNumber);

// 1.5E-30 needs two scaling steps, by 10^20 and then 10^19, to reach 1.5E9.
void BM_FormatNumberSmall(benchmark::State& state) {
  Num v = read("1.5E-30\r");
  uint8_t out[256];
  for (auto _ : state) {
    benchmark::DoNotOptimize(v);
    benchmark::DoNotOptimize(kry::format_number(v, 0x90A, out));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FormatNumberSmall);

// Reads the digits as 314159265 with a scale of -7 - 8 = -15, so one real division by 10^15
// follows.
void BM_ReadNumber(benchmark::State& state) {
  const uint8_t* text = reinterpret_cast<const uint8_t*>("3.14159265E-7\r");
  for (auto _ : state) {
    size_t used;
    benchmark::DoNotOptimize(kry::read_number(text, used));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ReadNumber);

// Below 2^31 with no point or exponent, the text becomes an integer without real arithmetic.
void BM_ReadInteger(benchmark::State& state) {
  const uint8_t* text = reinterpret_cast<const uint8_t*>("1234567\r");
  for (auto _ : state) {
    size_t used;
    benchmark::DoNotOptimize(kry::read_number(text, used));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ReadInteger);

}  // namespace

BENCHMARK_MAIN();
