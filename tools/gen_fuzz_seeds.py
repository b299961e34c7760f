#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets (fuzz/corpus/<target>/) from the shipped files
and from the cases the tests use. Run again after the shipped tables or documents change; the
save-file seeds and the recorded input track are kept as they are."""
import pathlib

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


if __name__ == "__main__":
    data_tables()
    documents()
    input_tracks()
    settings()
    preferences()
