"""Language keys on the captions of a scene or template document, applied by every tool that
writes one: a label whose text (or whose Korean/default pair's default) is the English text of a
key in tools/localize/translations.json gets a LocalizeText with that key in place of the pair,
and shrinks to fit its box (a translation may be longer than the English). A pair whose Korean is
not the translations' Korean is an error: the scenes' Korean texts are the Korean table's."""

import json
import os

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "localize", "translations.json")
PAIRS = ("MiniLocalizeText", "LocalizeText")


class CaptionKeyError(Exception):
    pass


def load(path=SOURCE):
    """(English text -> key, key -> Korean text) of the translations."""
    with open(path, encoding="utf-8") as f:
        texts = json.load(f)["texts"]
    return ({t["en"]: key for key, t in texts.items()}, {key: t["ko"] for key, t in texts.items()})


def _key_label(obj, keys, korean, where):
    comps = obj.get("components")
    if not isinstance(comps, list):
        return
    text = next((c for c in comps if isinstance(c, dict) and c.get("type") == "Text"), None)
    if text is None:
        return
    pair = next((c for c in comps if isinstance(c, dict) and c.get("type") in PAIRS), None)
    english = (pair or {}).get("Str_Default") or text.get("text", "")
    key = (pair or {}).get("Key_Localize") or keys.get(english)
    if not key:
        return
    kr = (pair or {}).get("Str_KR")
    if kr and kr != korean.get(key):
        raise CaptionKeyError("{0}: the label's Korean '{1}' is not the translations' '{2}' for {3}".format(
            where, kr, korean.get(key), key))
    text["shrink_to_fit"] = True
    comps[:] = [c for c in comps if not (isinstance(c, dict) and c.get("type") in PAIRS)]
    comps.append({"type": "LocalizeText", "Key_Localize": key})


def _walk(node, keys, korean, where):
    if isinstance(node, dict):
        name = node.get("name")
        here = where + "/" + name if isinstance(name, str) else where
        _key_label(node, keys, korean, here)
        for k, v in node.items():
            if k != "components":
                _walk(v, keys, korean, here)
    elif isinstance(node, list):
        for v in node:
            _walk(v, keys, korean, where)


def key_captions(doc, where=""):
    """Keys every caption of the document in place; raises CaptionKeyError on a Korean mismatch."""
    keys, korean = load()
    _walk(doc, keys, korean, where)
    return doc
