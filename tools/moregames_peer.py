"""A local stand-in for the studio's cross-promotion server, for screenshots and demos: serves
the remote configuration (more-games popup after every run), a one-entry catalogue and its
promotional picture on 127.0.0.1 at a free port, which it writes to the file given.

    python3 tools/moregames_peer.py PORT_FILE
"""

import argparse
import http.server
import json
import math
import os

from lib.sprites import kit as g


def promo_picture(w=1360, h=680):
    # "Reef Runner": a sunset sky over a sea, a sun and three islands; 2:1 like the store banners.
    sky_top, sky_low, sea_top, sea_low = g.hexc("ff8a5c"), g.hexc("ffd27a"), g.hexc("2bb3c7"), g.hexc("14507a")
    horizon = h * 0.58
    rgba = bytearray(w * h * 4)
    for y in range(h):
        if y < horizon:
            c = g.mix(sky_top, sky_low, y / horizon)
        else:
            c = g.mix(sea_top, sea_low, (y - horizon) / (h - horizon))
        for x in range(w):
            r, gg, b = c[0], c[1], c[2]
            d = math.hypot(x - w * 0.7, y - horizon * 0.78)
            if d < 120:
                r, gg, b = 1.0, 0.95, 0.7
            elif y >= horizon and abs(x - w * 0.7) < 140 - (y - horizon) * 0.4 and (y // 9) % 2 == 0:
                r, gg, b = g.mix((r, gg, b, 1), (1.0, 0.9, 0.6, 1), 0.5)[:3]
            for cx, rx, ry in ((w * 0.18, 200, 70), (w * 0.36, 120, 44), (w * 0.9, 150, 50)):
                if ((x - cx) / rx) ** 2 + ((y - horizon) / ry) ** 2 < 1 and y < horizon + 4:
                    r, gg, b = 0.12, 0.32, 0.22
            i = (y * w + x) * 4
            rgba[i:i + 4] = bytes((int(r * 255), int(gg * 255), int(b * 255), 255))
    return g.png_bytes(w, h, bytes(rgba))


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("port_file", help="where the chosen port is written once it listens")
    port_file = parser.parse_args(argv).port_file
    picture = promo_picture()
    state = {}

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            port = state["port"]
            if self.path.endswith("/config.json"):
                body, kind = json.dumps([{"moregame": 1}]).encode(), "application/json"
            elif self.path == "/more_games.json":
                body = json.dumps([{
                    "app_id": "7", "material_id": "1", "material_type": "image",
                    "material_link": f"http://127.0.0.1:{port}/promo/7.png",
                    "link_url_aos": "market://details?id=com.halyard.reefrunner",
                    "link_url_ios": "https://apps.apple.com/app/id7",
                    "update_date": "2024-05-01 10:00:00"}]).encode()
                kind = "application/json"
            elif self.path == "/promo/7.png":
                body, kind = picture, "image/png"
            else:
                self.send_error(404)
                return
            self.send_response(200)
            self.send_header("Content-Type", kind)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    state["port"] = server.server_address[1]
    with open(port_file + ".tmp", "w") as f:
        f.write(str(state["port"]))
    os.replace(port_file + ".tmp", port_file)
    server.serve_forever()


if __name__ == "__main__":
    main()
