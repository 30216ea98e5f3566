// Small helpers shared by the host tests.
#pragma once

#include <stdint.h>
#include <string>
#include <vector>

// A 4,096-byte font whose every glyph differs from its neighbours, so that
// any shift, gap or truncation in a load shows.
std::vector<uint8_t> test_font();

// `count` bytes of a recognisable pattern.
std::vector<uint8_t> pattern_bytes(size_t count);

// The exact banner as it reaches the console.
std::string banner_bytes();

// The program's file_seek to the signed 32-bit `offset` by `method`, with
// the new position (0 to FFFFFFFFh) read from the record, or -1 when DOS
// refuses.
int64_t seek_to(int32_t offset, uint8_t method);
