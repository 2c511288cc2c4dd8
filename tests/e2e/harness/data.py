"""The broken data folders and files the program is started with: each
case spoils a copy of the program's folder, and says where the fault shows
and what the message must name."""

import collections
import os
import struct

# spoil(folder) spoils the folder; fault: where it shows, as the board opens
# (at_open), at Start (at_start) or at the first removal (at_removal); or
# the data is valid, and the game plays, or refuses every move; file and
# reason: what the message must name.
Case = collections.namedtuple("Case", "spoil fault file reason")


def replace_file(name, data):
    def prepare(folder):
        content = data(folder) if callable(data) else data
        with open(os.path.join(folder, name), "wb") as file:
            file.write(content)
    return prepare


def remove_file(name):
    return lambda folder: os.remove(os.path.join(folder, name))


def special_file(name, kind):
    """name replaced by something that is not an ordinary file."""
    def prepare(folder):
        path = os.path.join(folder, name)
        os.remove(path)
        if kind == "pipe":
            os.mkfifo(path)
        elif kind == "device":
            os.symlink("/dev/zero", path)
    return prepare


def link_loop(name):
    """name a link to itself: the system gives up following it."""
    def prepare(folder):
        path = os.path.join(folder, name)
        os.remove(path)
        os.symlink(name, path)
    return prepare


def no_permission(name):
    """name there, but not to be read by anyone but the superuser."""
    return lambda folder: os.chmod(os.path.join(folder, name), 0)


def bmp_header(width, height, bits=24, compression=0, colours=0, data_size=0):
    header_size = 14 + 40 + 4 * colours
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, data_size, 2835, 2835, colours, 0)
    return b"BM" + struct.pack("<IHHI", header_size + data_size, 0, 0, header_size) + info + b"\0\0\0\0" * colours


def folder_in_place_of(name):
    def prepare(folder):
        os.remove(os.path.join(folder, name))
        os.mkdir(os.path.join(folder, name))
    return prepare


def shipped(name, change=lambda data: data):
    def data(folder):
        with open(os.path.join(folder, name), "rb") as file:
            return change(file.read())
    return data


def _of_shipped(name, change):
    """name rewritten from the shipped file by change."""
    return replace_file(name, shipped(name, change))


BAD_DATA = {
    "jump_list_missing": Case(remove_file("mpeg.dat"), "at_open", "mpeg.dat", "missing"),
    "jump_list_empty": Case(replace_file("mpeg.dat", b""), "refuses", None, None),
    "jump_list_a_folder": Case(folder_in_place_of("mpeg.dat"), "at_open", "mpeg.dat", "folder"),
    "jump_list_binary": Case(replace_file("mpeg.dat", bytes(range(256)) * 8), "at_open", "mpeg.dat, line 1",
                             "a control byte 0x00 (NUL) at byte 1"),
    "jump_list_lone_cr_line_ends": Case(_of_shipped("mpeg.dat", lambda d: d.replace(b"\r\n", b"\r")), "at_open",
                                        "mpeg.dat, line 1", "lone CR"),
    "jump_list_utf16": Case(_of_shipped("mpeg.dat", lambda d: d.decode().encode("utf-16")), "at_open",
                            "mpeg.dat, line 1", "UTF-16"),
    "jump_list_nul_at_the_end": Case(_of_shipped("mpeg.dat", lambda d: d + b"\0"), "at_open", "mpeg.dat, line 37",
                                     "a control byte 0x00 (NUL)"),
    "jump_list_ctrl_z_at_the_end": Case(_of_shipped("mpeg.dat", lambda d: d + b"\x1a"), "at_open",
                                        "mpeg.dat, line 37", "a control byte 0x1A (Ctrl-Z"),
    "jump_list_padded_with_spaces": Case(
        _of_shipped("mpeg.dat", lambda d: b"".join(line.ljust(116) + b"\r\n" for line in d.split(b"\r\n") if line)),
        "plays", None, None),
    "jump_list_word": Case(replace_file("mpeg.dat", b"1,4,2\r\nfour,1,2\r\n"), "at_open", "mpeg.dat, line 2",
                           "not a number"),
    "jump_list_quoted": Case(replace_file("mpeg.dat", b'1,"4",2\r\n'), "at_open", "mpeg.dat, line 1", "quoted"),
    "jump_list_zero": Case(replace_file("mpeg.dat", b"0,4,2\r\n"), "at_open", "mpeg.dat", "not a hole number"),
    "jump_list_sixteen": Case(replace_file("mpeg.dat", b"1,16,2\r\n"), "at_open", "mpeg.dat", "not a hole number"),
    "jump_list_minus_one": Case(replace_file("mpeg.dat", b"1,4,-1\r\n"), "at_open", "mpeg.dat", "not a hole number"),
    "jump_list_fraction": Case(replace_file("mpeg.dat", b"1,4,2.5\r\n"), "at_open", "mpeg.dat", "not a whole number"),
    "jump_list_41_records": Case(replace_file("mpeg.dat", b"1,4,2\r\n" * 41), "at_open", "mpeg.dat, line 41",
                                 "record 41"),
    "jump_list_cut_short": Case(replace_file("mpeg.dat", b"1,4,2\r\n4,1\r\n"), "at_open", "mpeg.dat, line 2",
                                "cut short"),
    "jump_list_blank_lines_at_end": Case(_of_shipped("mpeg.dat", lambda d: d + b"\r\n\r\n  \r\n"), "plays", None,
                                         None),
    "jump_list_named_pipe": Case(special_file("mpeg.dat", "pipe"), "at_open", "mpeg.dat", "not a regular file"),
    "jump_list_link_to_a_device": Case(special_file("mpeg.dat", "device"), "at_open", "mpeg.dat",
                                       "not a regular file"),
    # Made only for its own scenario: 14 MB built as the table is read
    # would cost every scenario its time.
    "jump_list_far_too_large": Case(replace_file("mpeg.dat", lambda folder: b"1,4,2\r\n" * 2_000_000), "at_open",
                                    "mpeg.dat", "too large"),
    "jump_list_hole_named_twice": Case(replace_file("mpeg.dat", b"1,4,2\r\n4,1,4\r\n"), "at_open",
                                       "mpeg.dat, line 2", "names a hole twice"),
    "jump_list_byte_order_mark": Case(_of_shipped("mpeg.dat", lambda d: b"\xef\xbb\xbf" + d), "plays", None, None),
    "jump_list_whole_numbers_as_decimals": Case(
        _of_shipped("mpeg.dat", lambda d: d.replace(b"4,1,2", b"4.0,1.0,2.0")), "plays", None, None),
    "jump_list_lf_line_ends": Case(_of_shipped("mpeg.dat", lambda d: d.replace(b"\r\n", b"\n")), "plays", None,
                                   None),
    "peg_picture_missing": Case(remove_file("red.bmp"), "at_start", "red.bmp", "missing"),
    "peg_picture_truncated": Case(_of_shipped("red.bmp", lambda d: d[:2000]), "at_start", "red.bmp", "cut short"),
    "peg_picture_not_a_bitmap": Case(replace_file("red.bmp", b"GIF89a" + bytes(2000)), "at_start", "red.bmp",
                                     "not a BMP picture"),
    "peg_picture_link_to_a_device": Case(special_file("red.bmp", "device"), "at_start", "red.bmp",
                                         "not a regular file"),
    "peg_picture_too_many_pixels": Case(replace_file("red.bmp", bmp_header(5000, 5000)), "at_start", "red.bmp",
                                        "5000 by 5000 pixels"),
    "peg_picture_rle_cut_short": Case(replace_file("red.bmp", bmp_header(40, 43, 8, 1, 1, 4) + b"\x28\x00\x00\x00"),
                                      "at_start", "red.bmp", "cut short"),
    "jump_list_link_loop": Case(link_loop("mpeg.dat"), "at_open", "mpeg.dat", "Too many levels of symbolic links"),
    "peg_picture_permission_refused": Case(no_permission("red.bmp"), "at_start", "red.bmp", "Permission denied"),
    "hole_picture_missing": Case(remove_file("black.bmp"), "at_removal", "black.bmp", "missing"),
    "hole_picture_named_pipe": Case(special_file("black.bmp", "pipe"), "at_removal", "black.bmp",
                                    "not a regular file"),
}


# Cases that only an ordinary user meets: the superuser reads every file.
RUN_AS = {"peg_picture_permission_refused": "nobody"}
