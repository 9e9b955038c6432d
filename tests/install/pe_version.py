#!/usr/bin/env python3
"""Prints the version resource of a Windows program as Windows shows it under Properties,
Details: the fixed file and product versions, then each string of the string table, one
NAME=VALUE a line. Prints nothing when the program has no version resource.

    tests/install/pe_version.py PROGRAM.exe
"""
import struct
import sys

FIXED_SIGNATURE = struct.pack('<I', 0xFEEF04BD)


def utf16(text):
    return text.encode('utf-16-le')


def aligned(offset):
    return offset + (-offset) % 4


def versions(data, start):
    """The file and product versions of the fixed part that follows the resource's key."""
    at = data.find(FIXED_SIGNATURE, start)
    file_ms, file_ls, product_ms, product_ls = struct.unpack_from('<4I', data, at + 8)

    def dotted(ms, ls):
        return '.'.join(str(part) for part in (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF))

    return dotted(file_ms, file_ls), dotted(product_ms, product_ls)


def strings(data, start):
    """The string table's entries: each a header (length, value length, type), its key and,
    aligned on four bytes, its value, both NUL-ended UTF-16."""
    table = data.find(utf16('StringFileInfo\0'), start)
    language = aligned(table + len(utf16('StringFileInfo\0')))
    length = struct.unpack_from('<H', data, language)[0]
    end = language + length
    at = aligned(language + 6 + len(utf16('040904B0\0')))
    entries = []
    while at < end:
        entry_length, value_length = struct.unpack_from('<HH', data, at)
        key_end = data.find(b'\0\0', at + 6)
        while (key_end - at) % 2:
            key_end = data.find(b'\0\0', key_end + 1)
        key = data[at + 6:key_end].decode('utf-16-le')
        value_at = aligned(key_end + 2)
        value = data[value_at:value_at + 2 * value_length].decode('utf-16-le').rstrip('\0')
        entries.append((key, value))
        at = aligned(at + entry_length)
    return entries


def main():
    data = open(sys.argv[1], 'rb').read()
    start = data.find(utf16('VS_VERSION_INFO\0'))
    if start < 0:
        return
    file_version, product_version = versions(data, start)
    print(f'fixed FileVersion={file_version}')
    print(f'fixed ProductVersion={product_version}')
    for key, value in strings(data, start):
        print(f'{key}={value}')


main()
