#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets (fuzz/corpus/<target>/) from the shipped files
and from the cases the tests use. Run again after the shipped tables or documents change; the
save-file seeds and the recorded input track are kept as they are."""
import argparse
import json
import pathlib
import struct
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
CORPUS = ROOT / "fuzz" / "corpus"
RES = ROOT / "resources"
TABLES = ["JSONroad_list", "JSONboat_list", "JSONlevel_object", "JSONlv_boost", "JSONlv_bounce",
          "JSONlv_speed", "JSONlv_offline"]


def put(target, name, data):
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data if isinstance(data, bytes) else data.encode())


def data_tables():
    # First byte: which table; second: the level or id asked about.
    for i, table in enumerate(TABLES):
        put("data_table", table, bytes([i, 3]) + (RES / "Json" / f"{table}.json").read_bytes())
    put("data_table", "nulls_and_kinds", bytes([2, 250]) +
        b'[{"index":null,"level":"7","distance":1e39,"reward_boat_id":-1},{}]')
    put("data_table", "not_an_array", bytes([1, 0]) + b'{"id":1}')


def documents():
    # First byte: even for a prefab, odd for a scene.
    for prefab in sorted((RES / "Prefab").rglob("*.json")):
        put("document", "prefab_" + prefab.stem, b"\x00" + prefab.read_bytes())
    for scene in sorted((RES / "Scene").glob("*.json")):
        put("document", "scene_" + scene.stem, b"\x01" + scene.read_bytes())


def input_tracks():
    put("input_track", "every_kind",
        '{"frame":1,"click":"Canvas/Lobby/btn_start"}\n{"frame":1,"back":true}\n'
        '{"frame":2,"focus":false}\n{"frame":3,"focus":true}\n{"frame":2,"tap":[360,900]}\n'
        '{"frame":10,"drag":[[360,900],[420,700]],"frames":4}\n'
        '{"frame":11,"down":[360,900],"finger":1}\n{"frame":12,"move":[360,880],"finger":1}\n'
        '{"frame":13,"up":[360,870],"finger":1}\n{"frame":14,"cancel":true}\n'
        '{"frame":0,"seconds":0.0213}\n{"frame":40,"quit":true}\n')
    put("input_track", "malformed",
        '{"frame":-1,"back":true}\n{"frame":1,"tap":[1]}\n{"frame":1,"drag":[[1,2]]}\n'
        '{"frame":1,"drag":[[1,2],[3,4]],"frames":0}\n{"frame":1,"back":true,"quit":true}\n'
        '{"frame":1,"focus":"yes"}\n{"frame":1,"click":""}\nnot json\n')


def settings():
    put("settings", "every_key",
        '{"net_url": "http://127.0.0.1:8080/", "ad_fill": "1", "ad_seconds": "2",'
        ' "bot_ads": "1", "cheat_panel": "0", "store_package_id": "com.example"}')
    put("settings", "wrong_kinds", '{"net_url": 5, "ad_fill": null, "x": {"y": []}}')
    put("settings", "not_an_object", '["net_url"]')


def preferences():
    put("player_prefs", "game_keys",
        '{\n  "exit_time": "638400000000000000",\n  "HLYPOLICY": 1,\n  "MC_0": 1.5\n}\n')
    put("player_prefs", "mixed", '{"n": 4, "list": [1], "s": "x", "nested": {}}')
    put("player_prefs", "not_an_object", '[1, 2]')


def login_answers():
    # The local SDK's answer shape, then the refusals the helper's tests use.
    token = "e" * 48
    member = {"member_id": "42", "nickname": "Skipper", "reg_nation": "KR"}
    put("login_answer", "guest", json.dumps({"value": {"access_token": token, "member": member}}))
    put("login_answer", "numbers_as_text",
        json.dumps({"value": {"access_token": token,
                              "member": {"member_id": 42, "nickname": 7, "reg_nation": "KR"}}}))
    put("login_answer", "no_nation",
        json.dumps({"value": {"access_token": token, "member": {"member_id": "42", "nickname": "n"}}}))
    put("login_answer", "fraction_id",
        json.dumps({"value": {"access_token": token,
                              "member": {"member_id": 1.5, "nickname": "n", "reg_nation": "KR"}}}))
    put("login_answer", "token_number",
        '{"value":{"access_token":7,"member":{"member_id":1,"nickname":"n","reg_nation":"KR"}}}')
    put("login_answer", "not_json", '{"value":')
    put("login_answer", "a_list", '[1,2]')


def rank_lists():
    def entry(rank, nick, point, country):
        e = {"rank": rank, "accPoint": point, "country": country}
        if nick is not None:
            e["nickname"] = nick
        return e
    top = [entry(i + 1, f"Player{i}", 5000 - i * 37, c) for i, c in enumerate(["kr", "US", "jp"])]
    put("rank_list", "success", json.dumps(
        {"result": "success", "data": {"rank": 2, "accPoint": 4963, "top": top}}))
    put("rank_list", "odd_entries",
        '{"result":"success","data":{"rank":"123456789012345678901","accPoint":2.5,"top":['
        '5,"x",null,{"rank":"1.5","accPoint":"9e99"},'
        '{"rank":[1],"accPoint":{},"nickname":7,"country":["kr"]}]}}')
    put("rank_list", "failed", '{"result":"fail","data":{}}')
    put("rank_list", "no_top", '{"result":"success","data":{"rank":1,"accPoint":1}}')
    put("rank_list", "top_object", '{"result":"success","data":{"rank":1,"accPoint":1,"top":{}}}')
    put("rank_list", "long_nick", json.dumps({"result": "success", "data": {
        "rank": "-", "accPoint": "-", "top": [entry("1", "N" * 300, "1" * 40, "kor")]}}))


def remote_configs():
    put("remote_config", "review", '[{"Review":"1"}]')
    put("remote_config", "every_key", '[{"moregame":"3","interad":-2,"Review":5},{"x":1}]')
    put("remote_config", "odd_values",
        '[{"moregame":"1e3","interad":"-2147483648","Review":2147483648}]')
    put("remote_config", "not_a_list", '{"Review":"1"}')
    put("remote_config", "not_json", '[{"Review":')


def catalogues():
    put("more_game_catalogue", "data",
        '{"data":[{"app_id":"1","material_link":"a"},{"app_id":"1","material_link":"b"},'
        '{"app_id":"-2","material_link":"c"},{"app_id":"3"},"junk",'
        '{"app_id":"4","material_link":"d"}]}')
    put("more_game_catalogue", "list", json.dumps({"list": [
        {"app_id": "12", "material_id": 5, "material_type": "image",
         "material_link": "http://x/p.png", "link_url_aos": "market://x", "link_url_ios": None,
         "update_date": "2024-05-01T10:00:00"}]}))
    put("more_game_catalogue", "array", json.dumps(
        [{"app_id": str(i), "material_link": f"http://x/{i}.png", "update_date": "soon"}
         for i in range(20)]))
    put("more_game_catalogue", "not_a_catalogue", '"x"')


def png(width, height, rows=None, kind=6):
    def chunk(tag, body):
        return struct.pack(">I", len(body)) + tag + body + struct.pack(
            ">I", zlib.crc32(tag + body) & 0xFFFFFFFF)
    if rows is None:
        rows = b"".join(b"\x00" + bytes(range(width * 4)) for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, kind, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def net_images():
    put("net_image", "small_rgba", png(3, 2))
    put("net_image", "too_wide_header", png(4096, 1, rows=b"\x00" * 5))
    put("net_image", "too_many_pixels", png(1100, 1100, rows=b"\x00" * 5))
    put("net_image", "cut_short", png(3, 2)[:40])
    put("net_image", "not_a_picture", b"GIF89a not really")
    # An empty data chunk first: the decoder once copied it into a null buffer.
    small = png(3, 2)
    put("net_image", "empty_data_chunk_first",
        small[:33] + b"\0\0\0\0IDAT" + struct.pack(">I", zlib.crc32(b"IDAT")) + small[33:])


if __name__ == "__main__":
    argparse.ArgumentParser(description=__doc__.splitlines()[0]).parse_args()
    data_tables()
    documents()
    input_tracks()
    settings()
    preferences()
    login_answers()
    rank_lists()
    remote_configs()
    catalogues()
    net_images()
