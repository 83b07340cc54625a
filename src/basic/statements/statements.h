// The statement handlers of the statement table. Each starts after its token
// (spaces skipped) and returns the position where the main loop continues.
#pragma once
#include <cstdint>

#include "basic/values/value.h"

namespace kry {

uint16_t stmt_for(uint16_t p);
uint16_t stmt_next(uint16_t p);
uint16_t stmt_repeat(uint16_t p);
uint16_t stmt_until(uint16_t p);
uint16_t stmt_goto(uint16_t p);
uint16_t stmt_gosub(uint16_t p);
uint16_t stmt_return(uint16_t p);
uint16_t stmt_on(uint16_t p);
uint16_t stmt_if(uint16_t p);
uint16_t stmt_proc(uint16_t p);
uint16_t stmt_endproc(uint16_t p);
uint16_t stmt_local(uint16_t p);
uint16_t stmt_print(uint16_t p);
uint16_t stmt_report(uint16_t p);
uint16_t stmt_run(uint16_t p);
uint16_t stmt_chain(uint16_t p);
uint16_t stmt_clear(uint16_t p);
uint16_t stmt_ptr_assign(uint16_t p);
uint16_t stmt_page_assign(uint16_t p);
uint16_t stmt_time_assign(uint16_t p);
uint16_t stmt_lomem_assign(uint16_t p);
uint16_t stmt_himem_assign(uint16_t p);
uint16_t stmt_width(uint16_t p);
uint16_t stmt_trace(uint16_t p);
uint16_t stmt_read(uint16_t p);
uint16_t stmt_input(uint16_t p);
uint16_t stmt_restore(uint16_t p);
uint16_t stmt_bput(uint16_t p);
uint16_t stmt_close(uint16_t p);
uint16_t stmt_oscli(uint16_t p);
uint16_t stmt_mode(uint16_t p);
uint16_t stmt_cls(uint16_t p);
uint16_t stmt_clg(uint16_t p);
uint16_t stmt_colour(uint16_t p);
uint16_t stmt_gcol(uint16_t p);
uint16_t stmt_plot(uint16_t p);
uint16_t stmt_move(uint16_t p);
uint16_t stmt_draw(uint16_t p);
uint16_t stmt_vdu(uint16_t p);
uint16_t stmt_call(uint16_t p);
uint16_t stmt_put(uint16_t p);

// PRINT#, and INPUT# and READ#, with p at the "#".
uint16_t print_to_channel(uint16_t p);
uint16_t input_from_channel(uint16_t p);

// FN as a factor: p is just after the FN token; returns the function's value
// with p just past the call's arguments.
Value call_fn(uint16_t& p);

}  // namespace kry
