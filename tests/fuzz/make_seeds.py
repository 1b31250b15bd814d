#!/usr/bin/env python3
# Writes the committed seed corpus of the fuzz targets whose inputs are easy
# to state here (make_seeds.cpp writes those of nrbf_reader and lzma_header):
#   python3 tests/fuzz/make_seeds.py tests/fuzz/corpus
import io
import json
import os
import struct
import sys
import zipfile
import zlib

root = sys.argv[1] if len(sys.argv) > 1 else "tests/fuzz/corpus"


def put(target, name, data):
    os.makedirs(os.path.join(root, target), exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8")
    with open(os.path.join(root, target, name), "wb") as f:
        f.write(data)


# Game-server frames: 8 decimal digits of body length, then the body
# (zlib stream XORed with the key).
KEY = b"VASKORGS"


def frame(text):
    z = zlib.compress(text.encode("utf-8"))
    body = bytes(b ^ KEY[i & 7] for i, b in enumerate(z))
    return b"%08d" % len(body) + body


put("packet_frame", "one", b"\x05" + frame('{"op":1}'))
put("packet_frame", "two", b"\x0c" + frame("hello") + frame(""))
put("packet_frame", "bad_header", b"\x02" + b"12ab5678" + frame("x"))

# Bundle manifests.
rec = {"m_ABPath": "ui/a.motor3d.bytes", "m_Hash": "h1", "m_MD5": "0" * 32, "m_AssetKinds": ["Default"],
       "m_BundleSize": 10, "m_InPackage": 2}
main = {"m_ABPath": "AssetBundles", "m_Hash": "h0", "m_MD5": "1" * 32, "m_AssetKinds": [], "m_BundleSize": 5,
        "m_InPackage": 2}
put("manifest", "two_records", json.dumps({"m_Version": "1.0.0", "m_Platform": "Android",
                                           "m_ABRecords": [rec, dict(rec, m_ABPath="standard assets/b c.motor3d.bytes",
                                                                     m_AssetKinds=["Lua64", "Lua32"])],
                                           "m_MainAssetBundle": main}))
put("manifest", "empty", "{}")
put("manifest", "refused_paths", json.dumps({"m_Version": "1.0.1", "m_ABRecords": [dict(rec, m_ABPath="../x"),
                                                                                   dict(rec, m_ABPath="a,b")]}))

# Lines of the downloaded-file log.
put("vfile_info_line", "plain", "ui/a.motor3d.bytes,h1," + "0" * 32 + ",1,Default,10,2")
put("vfile_info_line", "kinds", "lua/c.motor3d.bytes,h2," + "a" * 32 + ",2,Lua64,Lua32,3000,16")
put("vfile_info_line", "short", "ui/a.motor3d.bytes,h1")

# On-demand GUID tables.
put("guid_table", "plain", "g1\nUI/a.prefab\ng2\r\nUI/b.png\r\n")
put("guid_table", "prefabs", "g1\nUI/a.prefab\n*prefabs*\ng3\nUI/c.prefab\n0,1\ng4\nUI/d.prefab\n\n")

# Local JSON data files.
put("local_data", "object", json.dumps({"k": "v", "n": "1", "nested": "{\"a\":1}"}))
put("local_data", "not_object", "[1,2,3]")

# Asset-pack files: "VPAK", version 1, N entries, then the bytes.
def pack(files):
    table = b""
    offset = 16 + sum(24 + len(p) for p, _ in files)
    data = b""
    for p, d in files:
        table += struct.pack("<HHQQ", len(p), 0, offset + len(data), len(d)) + p
        data += d
    return b"VPAK" + struct.pack("<III", 1, len(files), 0) + table + data


put("asset_pack", "two_files", pack([(b"AssetBundles/ui.motor3d.bytes", b"abc"), (b"AssetBundles/x", b"")]))
put("asset_pack", "empty", pack([]))

# Bundles: "VBDL", version 2, the entry table with each payload's CRC-32.
def bundle(name, items):
    table_size = 24 + len(name) + sum(28 + len(p) for p, _, _, _ in items)
    payloads = [struct.pack("<I", len(m)) + m + b for _, _, m, b in items]
    total = table_size + sum(len(x) for x in payloads)
    out = b"VBDL" + struct.pack("<IQIHH", 2, total, len(items), len(name), 0) + name
    offset = table_size
    for (p, kind, _, _), pl in zip(items, payloads):
        out += struct.pack("<HBBQQI", len(p), kind, 0, offset, len(pl), zlib.crc32(pl)) + p
        offset += len(pl)
    return out + b"".join(payloads)


put("bundle", "text_and_material", bundle(b"b", [
    (b"Assets/a.txt", 1, b"", b"first"),
    (b"Assets/c.mat", 7, b'{"shader":"s","properties":{"_A":1,"_C":{"color":[1,0,0,1]}}}', b""),
]))
put("bundle", "template_and_mesh", bundle(b"t", [
    (b"Assets/p.prefab", 2, b'{"name":"P","components":[],"children":[]}', b""),
    (b"Assets/m.mesh", 6, b'{"vertices":[0,0,0,1,0,0,0,1,0],"triangles":[0,1,2]}', b""),
    (b"Assets/t.png", 5, b'{"width":1,"height":1,"format":"RGBA32"}', b"\x00\x00\x00\xff"),
]))
put("bundle", "manifest", bundle(b"AssetBundles", [
    (b"AssetBundleManifest", 12, b'{"bundles":[{"name":"a","dependencies":["b"]},{"name":"b","dependencies":[]}]}', b""),
]))

# ZIP archives.
def archive(files):
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w", zipfile.ZIP_DEFLATED) as z:
        for n, d in files:
            z.writestr(n, d)
    return buf.getvalue()


put("zip_entries", "two_files", archive([("a.txt", "alpha"), ("dir/b.bin", b"\x00" * 100)]))
put("zip_entries", "escaping_name", archive([("../x.txt", "no")]))

# Voice messages: 01 00 01, a block count, blocks of a 32-bit length and
# their bytes, then an AMR-WB stream (here frames without speech data).
def voice(blocks, frames):
    out = b"\x01\x00\x01" + bytes([len(blocks)])
    for b in blocks:
        out += struct.pack("<i", len(b)) + b
    return out + b"#!AMR-WB\n" + frames


put("voice_message", "no_data_frames", voice([b"\x83\xa4lang\xa5zh-CN\xa3dur\x00\xa5srate\xd1\x3e\x80"],
                                              b"\x7c" * 5))
put("voice_message", "two_blocks", voice([b"", b"\x01\x02"], b"\x7c\x74"))
put("voice_message", "wav_image", b"RIFF\x28\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00"
    + struct.pack("<IIHH", 16000, 32000, 2, 16) + b"data\x04\x00\x00\x00\x00\x40\x00\xc0")
