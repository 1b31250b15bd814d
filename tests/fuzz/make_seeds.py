#!/usr/bin/env python3
# Writes the committed seed corpus of the fuzz targets whose inputs are easy
# to state here (make_seeds.cpp writes those made by the client's own
# writers or built from the sample content):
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
            # A fixed time stamp, so that writing the seeds again changes nothing.
            z.writestr(zipfile.ZipInfo(n, date_time=(2020, 1, 1, 0, 0, 0)), d, compress_type=zipfile.ZIP_DEFLATED)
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


# Texts of the targets that read plain text: literal host addresses of a
# game-server Connect (and a name, refused), table literals scripts split,
# count strings of the expandable lists.
TEXTS = {
    "host_address": {"v4": "127.0.0.1", "v6_scope": "fe80::1%2", "v6_mapped": "::ffff:10.0.0.1",
                     "v6_named_scope": "fe80::1%lo", "name": "game.example.com"},
    "table_literal": {"nested": '{a=1,b={c=2,d={e=3}},s="x,y"}', "unclosed_block": "{a={b=1,c=2}", "empty": "{}"},
    "count_string": {"counts": "3|0|5", "kinds": "0_4|1_3_9", "mixed": "21_5|1_2_2_3", "nested": "2(1_0)| 0 ",
                     "negative": "-1|2147483648"},
}
for target, seeds in TEXTS.items():
    for name, text in seeds.items():
        put(target, name, text)

# The push service's messages.
put("push_args", "alias", json.dumps({"sequence": 1, "code": 0, "alias": "player-7"}))
put("push_args", "tags", json.dumps({"sequence": 2, "code": 6002, "tag": ["vip", 3, "cn"], "isBind": True}))
put("push_args", "notice", json.dumps({"title": "Castle", "content": "Your troops are back",
                                       "extras": {"page": "march", "n": 2}}))
put("push_args", "message", json.dumps({"message": "hi", "extras": []}))

# The scripts' gift-code requests.
put("gift_code_args", "request", json.dumps({"cdkey": "ABCD-1234", "channelid": "1001", "extension": "",
                                              "level": "12", "playerid": "88001", "serverid": "3", "uid": "u-9",
                                              "viplevel": "2"}))
put("gift_code_args", "escaping", json.dumps({"cdkey": "a&b=c", "uid": "\u00e9 %", "level": 12}))

# Replies of the native side: the first byte picks the message (the order
# of sdk_reply_fuzz.cpp), the rest is its text.
def reply(index, text):
    return bytes([index]) + text.encode("utf-8")


put("sdk_reply", "login", reply(0, json.dumps({"uid": "u-1", "token": "t0k3n", "phoneModel": "Pixel",
                                              "macAddress": "02:00:00:00:00:00", "deviceId": "d-1",
                                              "phoneIDFA": "idfa"})))
put("sdk_reply", "pay", reply(2, json.dumps({"payType": "google"})))
put("sdk_reply", "init", reply(12, json.dumps({"switchAccountType": "2", "snid": "1001",
                                              "CDNPath": json.dumps({"domainList": ["https://a.cdn", "https://b.cdn"]})})))
put("sdk_reply", "gift_fail", reply(9, "1003"))
put("sdk_reply", "permission", reply(26, "7"))
put("sdk_reply", "push_alias", reply(32, json.dumps({"sequence": 1, "code": 0, "alias": "player-7"})))
put("sdk_reply", "push_notice", reply(36, json.dumps({"title": "t", "content": "c", "extras": {"k": "v"}})))

# Answers of the update service to the version query.
put("version_answer", "answer", json.dumps({"op": 0, "err": "", "version": "1.2.7",
                                            "cdnlist": ["http://cdn1.example/", "http://cdn2.example/"]}))
put("version_answer", "app_update", json.dumps({"op": 0, "version": "2.0.0", "cdnlist": []}))
put("version_answer", "path_in_version", json.dumps({"version": "1.2.7/../x", "cdnlist": [1, None]}))

# The build configuration resource: the sample content's, and one with the
# optional deployment keys.
with open(os.path.join(os.path.dirname(__file__), "../../content/sample/Resources/config.json"), "rb") as f:
    put("config", "sample", f.read())
put("config", "deployment", json.dumps({"SDKType": "channel", "GroupId": "7", "ChannelId": "1001",
                                        "HotUpdateURL": "http://127.0.0.1/version", "HotUpdate": True,
                                        "RecodePointURL": "http://127.0.0.1/point", "GameId": "2000008312",
                                        "DES3Key": "0123456789abcdeffedcba9876543210",
                                        "SocketXorKey": "VASKORGS", "CDKeyChinaURL": "http://127.0.0.1/Cdk",
                                        "CDKeyApiKey": "k", "CDKeyCipherKey": "c", "CDKeyGameId": "510058"}))

# Chat lines with the rich-text tags.
put("rich_text", "tags", "<color=#ff0000>red</color><r><b>bold</b> <i>it</i> <u>under</u> <d>strike</d>"
                         "<size=30>big</size><url=guild:7>join</url><emote=012><icon=gold><res=Icons/a.png>")
put("rich_text", "two_colours", "<color=#ff0000ff00ff00ff>grad</color>【公告】欢迎！")

# Templates of the editor's scenes: a battle-level tree, the hex-map
# prototype's map stream and its player, the adventure-map editor's grid.
put("editor_template", "rts_level", json.dumps({"name": "Level", "components": [{"type": "RTSLevel.RTSLevel",
    "data": {"name": "L1", "tmplId": 101}}], "children": [
    {"name": "MilestoneList", "children": [{"name": "m1", "components": [{"type": "RTSLevel.RTSMilestone"}]}]}]}))
put("editor_template", "hex_map", json.dumps({"name": "HexMap", "components": [
    {"type": "HexMapEditor.a_AdditionalMapStream", "data": {
        "mapSizeSet": {"mapSize": 4, "offset": 1, "origin": [-2, -2], "size": 1, "flat": True, "rowCol": [4, 4]},
        "ShowModel": True, "showHex": True, "index": 0, "sceneID": 3, "sceneName": "hex", "defaultUnlockArea": 0}}],
    "children": [{"name": "road"}, {"name": "Interaction"}, {"name": "Unlock"},
                 {"name": "Player", "components": [{"type": "HexMapEditor.Player"}]}]}))
put("editor_template", "map_grid", json.dumps({"name": "Grid", "components": [{"type": "com.vaskor.tools.MapGrid"}]}))
put("editor_template", "menu_panel", json.dumps({"name": "MapMenuPanel", "components": [
    {"type": "com.vaskor.tools.MapMenuPanel", "data": {"goMapMenuItem": {"$object": "Item"},
     "tfMenuItemRoot": {"$object": "Items"}, "menus": ["a", "b", "c"], "center": [0, 0], "radian": 180,
     "radius": 120}}],
    "children": [{"name": "Item", "active": False, "components": [{"type": "com.vaskor.tools.MapMenuItem"}]},
                 {"name": "Items"}]}))

# Icons and photos: the sample content's downloaded icon, and PNG forms the
# engine's writer does not make (grey, grey and alpha, palette with
# transparency, 16-bit channels, interlaced); the writer's own PNG and JPEG
# files come from fuzz_seeds.
with open(os.path.join(os.path.dirname(__file__), "../../content/sample/devserver/icons/sample/gift.png"), "rb") as f:
    put("image_decode", "sample_icon.png", f.read())


def png(width, height, depth, colour, rows, interlace=0, extra=b""):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    ihdr = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, interlace)
    raw = b"".join(b"\x00" + r for r in rows)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + extra + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


def plte_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


put("image_decode", "grey.png", png(3, 2, 8, 0, [b"\x00\x80\xff", b"\xff\x80\x00"]))
put("image_decode", "grey_alpha.png", png(2, 1, 8, 4, [b"\x40\xff\xc0\x00"]))
put("image_decode", "palette.png", png(4, 1, 2, 3, [b"\x1b"],
                                       extra=plte_chunk(b"PLTE", b"\xff\x00\x00\x00\xff\x00\x00\x00\xff\xff\xff\xff")
                                       + plte_chunk(b"tRNS", b"\x00\x80")))
put("image_decode", "rgba16.png", png(1, 2, 16, 6, [b"\x12\x34\x56\x78\x9a\xbc\xff\xff", b"\x00" * 8]))
put("image_decode", "interlaced.png", png(1, 1, 8, 2, [b"\x10\x20\x30"], interlace=1))
