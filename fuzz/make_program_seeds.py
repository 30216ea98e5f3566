#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_program: one input for each outcome of a
run, in the harness's fixed layout (see the Input class in
fuzz_program.cpp). Run it again after changing that layout."""
import os
import struct
import sys

VGA, EGA, CGA, MCGA = 0, 1, 5, 9
SERVICE, FAULT, FAIL_CALL, RAW_TAIL, DIRECTORY, EXACT_4096 = 1, 2, 4, 8, 16, 32


def answer(ax=0, bx=0, cx=0, dx=0, si=0, di=0, carry=0):
    return struct.pack("<6HB", ax, bx, cx, dx, si, di, carry)


def seed(video=VGA, flags=EXACT_4096, answers=(answer(0xAFFF),) * 3, fault=(0, 0, 0, 0, 0, 1),
         fail_call=(0, 0, 0), name=b"COURIER", length=None, font=None, tail=b""):
    out = bytes([video]) + bytes(8) + bytes([flags]) + b"".join(answers)
    out += struct.pack("<BBBHHB", *fault) + struct.pack("<BHH", *fail_call)
    out += bytes([len(name)]) + name
    if not flags & EXACT_4096:
        out += struct.pack("<H", length)
    size = 4096 if flags & EXACT_4096 else length
    out += font if font is not None else bytes((i * 7 + (i >> 8)) & 0xFF for i in range(size))
    return out + tail


seeds = {
    "bios_vga": seed(),
    "bios_ega": seed(video=EGA),
    "service_active": seed(flags=EXACT_4096 | SERVICE),
    "service_not_active": seed(flags=EXACT_4096 | SERVICE,
                               answers=(answer(0xAFFF, cx=7), answer(0x1234, bx=9), answer(0xAF00))),
    "cga": seed(video=CGA),
    "mcga": seed(video=MCGA),
    "no_argument": seed(flags=EXACT_4096 | RAW_TAIL, tail=b"\x00\r"),
    "invalid_name": seed(name=b"A.FNT"),
    "quoted_tail": seed(flags=EXACT_4096 | RAW_TAIL, tail=b'\x0b "COURIER" X\r'),
    "directory": seed(flags=EXACT_4096 | DIRECTORY),
    "wrong_length": seed(flags=0, length=4095),
    "open_fails": seed(flags=EXACT_4096 | FAULT, fault=(0, 0, 5, 0, 0, 1)),
    "read_short": seed(flags=EXACT_4096 | FAULT, fault=(2, 0, 0, 2048, 0, 0)),
    "seek_nonsense": seed(flags=EXACT_4096 | FAULT, fault=(1, 3, 0, 0x5678, 0x1234, 0)),
    # fail_call: (1 = among the file calls only, which of them, the error)
    "open_call_fails": seed(flags=EXACT_4096 | FAIL_CALL, fail_call=(1, 0, 2)),
    "third_file_call_fails": seed(flags=EXACT_4096 | FAIL_CALL, fail_call=(1, 2, 6)),
    "a_write_fails": seed(flags=EXACT_4096 | FAIL_CALL, fail_call=(0, 40, 5)),
    "longer_file_seek_says_4096": seed(flags=FAULT, length=5000, fault=(1, 3, 0, 4096, 0, 0)),
    "device_seek_says_4096": seed(name=b"CON", flags=EXACT_4096 | FAULT, fault=(1, 3, 0, 4096, 0, 0)),
    "device": seed(name=b"CON"),
    # Found by fuzz_program: a read of an empty file after a seek past its
    # end delivers nothing, and the simulated DOS must form no pointer there.
    "empty_file_read_after_seek_past_end": bytes.fromhex(
        "00000000dabd02406002ffaf0000000000000000000000ffaf00000000000000"
        "00000000ffaf000000000000000000000001030000100000000000000000074e"
        "554c5249455200000000881300070e151c00000000ffaf000000000000000000"
        "a1880000000200000910171eff"),
    # Found by fuzz_program too, another such read, kept as it was found.
    "empty_file_read_after_seek_past_end_as_found": bytes.fromhex(
        "0000000000ffff5f400003479302ffaf0000000000000000000000ffaf000000"
        "0000000000ca1601006060000000000000000000030100000010000000000000"
        "000007434f55524945520000000000000000000000ffaf0000000000000000ca"
        "1601006060000000000000000000030100000010000000000000000007434f55"
        "52494552881300076d6d6d6d6d9ba2a9c4da5f666d747b828990979ea5acb3ba"
        "c1c8cfd6dde4ebf2f910080f161d24881300076d6d6d6d6d9ba2a9c4da5f666d"
        "747b828990979ea5acb3bac1c8cfd6dde4ebf2f910080f161d24"),
}
folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "corpus", "program")
os.makedirs(folder, exist_ok=True)
for old in os.listdir(folder):
    os.remove(os.path.join(folder, old))
for name, data in seeds.items():
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)
