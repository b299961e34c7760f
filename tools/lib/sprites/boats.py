"""The boat icons of atlas_boat_icon: boat models read from their prefab documents (their
MeshRenderer parts) or built in, drawn flat-shaded from the side by a tiny rasteriser.

Plain arithmetic in a fixed order, so two runs write identical bytes.
"""

import json
import math
import os

from .kit import (Canvas, Ellipse, NAVY, SHADOW, Sprite, hexc, icon_lock, outlined)

# ---------------------------------------------------------------------------------------------
# 5. Boat models
# ---------------------------------------------------------------------------------------------
# A model is a list of parts (mesh name, 4x4 world matrix, RGBA colour). Mesh sizes follow the
# engine's procedural meshes: box 1, sphere diameter 1, cylinder and capsule 2 tall with radius
# 0.5 along y, cone 1 tall, wedge a unit ramp rising towards +z, plane 10 x 10 facing +y, quad
# 1 x 1 facing -z. Rotations are Euler degrees applied z, then x, then y.

ROUND = 16


def mat_mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(4)) for j in range(4)] for i in range(4)]


def trs(position=(0, 0, 0), rotation=(0, 0, 0), scale=(1, 1, 1)):
    rx, ry, rz = (math.radians(v) for v in rotation)
    cx, sx, cy, sy, cz, sz = math.cos(rx), math.sin(rx), math.cos(ry), math.sin(ry), math.cos(rz), math.sin(rz)
    mx = [[1, 0, 0], [0, cx, -sx], [0, sx, cx]]
    my = [[cy, 0, sy], [0, 1, 0], [-sy, 0, cy]]
    mz = [[cz, -sz, 0], [sz, cz, 0], [0, 0, 1]]
    r = [[sum(my[i][k] * sum(mx[k][m] * mz[m][j] for m in range(3)) for k in range(3)) for j in range(3)]
         for i in range(3)]
    return [[r[i][0] * scale[0], r[i][1] * scale[1], r[i][2] * scale[2], position[i]] for i in range(3)] + \
        [[0, 0, 0, 1]]


def revolution(profile, caps=True):
    """Faces of a solid of revolution about y from (radius, y) points, bottom to top."""
    faces = []
    ring = [(math.cos(2 * math.pi * i / ROUND), math.sin(2 * math.pi * i / ROUND)) for i in range(ROUND)]
    for (r0, y0), (r1, y1) in zip(profile, profile[1:]):
        for i in range(ROUND):
            (ca, sa), (cb, sb) = ring[i], ring[(i + 1) % ROUND]
            f = [(r0 * ca, y0, r0 * sa), (r0 * cb, y0, r0 * sb), (r1 * cb, y1, r1 * sb), (r1 * ca, y1, r1 * sa)]
            faces.append(dedupe(f))
    if caps:
        for r, y in (profile[0], profile[-1]):
            if r > 1e-6:
                faces.append([(r * c, y, r * s) for c, s in ring])
    return [f for f in faces if len(f) >= 3]


def dedupe(points):
    out = []
    for p in points:
        if not out or max(abs(p[i] - out[-1][i]) for i in range(3)) > 1e-9:
            out.append(p)
    if len(out) > 1 and max(abs(out[0][i] - out[-1][i]) for i in range(3)) <= 1e-9:
        out.pop()
    return out


def hemisphere(r, y, top, rings=4):
    pts = []
    for i in range(rings + 1):
        phi = (i / rings) * math.pi / 2 if top else (i / rings - 1) * math.pi / 2
        pts.append((r * math.cos(phi), y + r * math.sin(phi)))
    return pts


def box_faces(h=0.5):
    v = [(x, y, z) for x in (-h, h) for y in (-h, h) for z in (-h, h)]
    quads = [(0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)]
    return [[v[i] for i in q] for q in quads]


def wedge_faces():
    a, b = (-0.5, -0.5, -0.5), (0.5, -0.5, -0.5)
    c, d = (-0.5, -0.5, 0.5), (0.5, -0.5, 0.5)
    e, f = (-0.5, 0.5, 0.5), (0.5, 0.5, 0.5)
    return [[a, b, d, c], [c, d, f, e], [a, e, f, b], [a, c, e], [b, f, d]]


# (faces, interior point or None for two-sided sheets)
MESHES = {
    "box": (box_faces(), (0, 0, 0)),
    "cylinder": (revolution([(0.5, -1.0), (0.5, 1.0)]), (0, 0, 0)),
    "cone": (revolution([(0.5, -0.5), (0.0, 0.5)]), (0, -0.2, 0)),
    "sphere": (revolution(hemisphere(0.5, 0.0, False)[:-1] + hemisphere(0.5, 0.0, True)), (0, 0, 0)),
    "capsule": (revolution(hemisphere(0.5, -0.5, False) + hemisphere(0.5, 0.5, True)), (0, 0, 0)),
    "wedge": (wedge_faces(), (0, -1.0 / 6, 1.0 / 6)),
    "plane": ([[(-5, 0, -5), (5, 0, -5), (5, 0, 5), (-5, 0, 5)]], None),
    "quad": ([[(-0.5, -0.5, 0), (0.5, -0.5, 0), (0.5, 0.5, 0), (-0.5, 0.5, 0)]], None),
}
MESHES["cube"] = MESHES["box"]
MESHES["ramp"] = MESHES["wedge"]


def mesh_faces(name):
    base = name[:-5] if name.endswith("_flat") else name
    return MESHES.get(base)


def as_colour(value):
    if isinstance(value, list) and len(value) in (3, 4) and all(isinstance(v, (int, float)) for v in value):
        return tuple(float(v) for v in value) + ((1.0,) if len(value) == 3 else ())
    return None


def renderer_colour(comp):
    """The "_Color" of a MeshRenderer entry, wherever the document keeps it."""
    for key in ("_Color", "color", "color_", "colour"):
        c = as_colour(comp.get(key))
        if c:
            return c
    for key in ("colors", "colors_", "material", "material_"):
        sub = comp.get(key)
        if isinstance(sub, dict):
            c = renderer_colour(sub)
            if c:
                return c
    return (0.8, 0.8, 0.8, 1.0)


def vec3(node, key, default):
    v = node.get(key)
    if isinstance(v, list) and len(v) == 3 and all(isinstance(q, (int, float)) for q in v):
        return tuple(float(q) for q in v)
    return default


def read_prefab(resources, path, warn, stack=()):
    """The document at resources/path.json as a node, or None (with one warning)."""
    file = os.path.join(resources, *path.split("/")) + ".json"
    if path in stack:
        warn("{0}: includes itself".format(path))
        return None
    try:
        with open(file, encoding="utf-8") as f:
            node = json.load(f)
    except (OSError, ValueError) as e:
        warn("{0}: {1}".format(file, e))
        return None
    return node if isinstance(node, dict) else None


def collect_parts(resources, node, parent, parts, warn, stack, depth=0):
    if not isinstance(node, dict) or depth > 64 or node.get("active", True) is False:
        return
    local = trs(vec3(node, "position", (0, 0, 0)), vec3(node, "rotation", (0, 0, 0)),
                vec3(node, "scale", (1, 1, 1)))
    world = mat_mul(parent, local)
    if isinstance(node.get("prefab"), str):
        nested = read_prefab(resources, node["prefab"], warn, stack)
        if nested:
            inner = dict(nested)
            for key in ("position", "rotation", "scale"):
                inner.pop(key, None)
            collect_parts(resources, inner, world, parts, warn, stack + (node["prefab"],), depth + 1)
        return
    for comp in node.get("components", []) or []:
        if isinstance(comp, dict) and comp.get("type") == "MeshRenderer" and comp.get("enabled", True):
            mesh = comp.get("mesh") or comp.get("mesh_")
            if isinstance(mesh, str) and mesh_faces(mesh):
                parts.append((mesh, world, renderer_colour(comp)))
            else:
                warn("{0}: no drawable mesh {1!r}".format(node.get("name", "?"), mesh))
    for child in node.get("children", []) or []:
        collect_parts(resources, child, world, parts, warn, stack, depth + 1)


def prefab_model(resources, path, warn):
    node = read_prefab(resources, path, lambda m: None)
    if node is None:
        return None
    parts = []
    identity = trs()
    collect_parts(resources, node, identity, parts, warn, (path,))
    return parts or None


# Built-in stand-ins: a hull and a superstructure per kind of boat, coloured by the row.
HULLS = [
    (hexc("ff5a5f"), hexc("ffffff"), hexc("1d2b53")),
    (hexc("19c8b9"), hexc("ffffff"), hexc("ffd43b")),
    (hexc("ffd43b"), hexc("1d2b53"), hexc("ff8a1f")),
    (hexc("3aa0ff"), hexc("ffffff"), hexc("ff4d5e")),
    (hexc("ff8a1f"), hexc("fff3dc"), hexc("1d2b53")),
    (hexc("8e5cf7"), hexc("ffffff"), hexc("19c8b9")),
    (hexc("4cd964"), hexc("ffffff"), hexc("1f63c9")),
    (hexc("f2f4f8"), hexc("1d2b53"), hexc("ff4d5e")),
    (hexc("1d2b53"), hexc("ffd43b"), hexc("19c8b9")),
    (hexc("ff6fb5"), hexc("ffffff"), hexc("8e5cf7")),
]
WOOD = hexc("c98a4b")
MAST = hexc("8a5a2b")
GLASS = hexc("9fe6ff")
GOLD = hexc("ffcc33")

KINDS = {
    "rowboat": ("skiff", "dinghy", "punt", "dory", "gig", "tender", "jolly", "whaler"),
    "paddle": ("canoe", "kayak"),
    "round": ("coracle",),
    "sail": ("sloop", "cutter", "ketch", "yawl"),
    "motor": ("launch", "runabout", "bowrider", "trawler"),
    "multi": ("catamaran", "trimaran"),
    "foil": ("hydrofoil",),
    "air": ("airboat",),
    "fast": ("speedster", "racer", "corsair", "interceptor", "thunder", "typhoon", "comet"),
}


def kind_of(name):
    words = name.lower().split()
    for kind, names in KINDS.items():
        if any(w in names for w in words):
            return kind
    return "rowboat"


def part(mesh, colour, position, scale, rotation=(0, 0, 0)):
    return (mesh, trs(position, rotation, scale), colour)


def hull_parts(length, width, depth, main, stripe, y=0.0, x=0.0):
    depth *= 1.4
    bow = length * 0.3
    body = length - bow
    zc = -length / 2 + body / 2
    return [
        part("box", main, (x, y, zc), (width, depth, body)),
        part("wedge", main, (x, y, zc + body / 2 + bow / 2), (width, depth, bow), (180, 0, 0)),
        part("box", stripe, (x, y + depth * 0.42, zc), (width * 1.02, depth * 0.16, body * 1.001)),
    ]


def builtin_model(row):
    """A stand-in model from the row's name and index while its prefab does not exist."""
    idx = row.get("index", 0) if isinstance(row.get("index"), int) else 0
    name = str(row.get("name", ""))
    main, light, accent = HULLS[idx % len(HULLS)]
    if "golden" in name.lower():
        main, light, accent = GOLD, hexc("fff3c4"), hexc("e0a100")
    kind = kind_of(name)
    stretch = 1.0 + 0.08 * (idx % 3)
    p = []
    if kind == "paddle":
        p.append(part("capsule", main, (0, 0, 0), (0.5, 1.9 * stretch, 0.35), (90, 0, 0)))
        p.append(part("capsule", light, (0, 0.12, 0), (0.42, 1.5 * stretch, 0.2), (90, 0, 0)))
        p.append(part("sphere", accent, (0, 0.35, 0.1), (0.34, 0.34, 0.34)))
        p.append(part("cylinder", MAST, (0, 0.45, 0.1), (0.06, 0.9, 0.06), (70, 0, 0)))
    elif kind == "round":
        p.append(part("sphere", WOOD, (0, 0, 0), (1.6, 0.8, 1.6)))
        p.append(part("cylinder", main, (0, 0.2, 0), (1.5, 0.08, 1.5)))
        p.append(part("sphere", accent, (0, 0.55, 0), (0.4, 0.4, 0.4)))
    elif kind == "sail":
        p += hull_parts(3.0 * stretch, 1.0, 0.55, main, light)
        p.append(part("cylinder", MAST, (0, 1.35, -0.1), (0.08, 1.1, 0.08)))
        p.append(part("wedge", light, (0, 1.35, -0.65), (0.04, 1.9, 1.0), (0, 0, 0)))
        if idx % 2:
            p.append(part("wedge", accent, (0, 1.1, 0.5), (0.04, 1.4, 0.9), (0, 180, 0)))
    elif kind == "motor":
        p += hull_parts(3.2 * stretch, 1.1, 0.6, main, light)
        p.append(part("box", light, (0, 0.55, -0.45), (0.9, 0.5, 1.2)))
        p.append(part("wedge", GLASS, (0, 0.55, 0.3), (0.86, 0.5, 0.35)))
        p.append(part("box", accent, (0, 0.85, -0.5), (0.95, 0.1, 1.3)))
        if "trawler" in name.lower():
            p.append(part("cylinder", MAST, (0, 1.3, -0.6), (0.07, 0.6, 0.07)))
    elif kind == "multi":
        n = 3 if "tri" in name.lower() else 2
        xs = (-0.7, 0.0, 0.7) if n == 3 else (-0.55, 0.55)
        for x in xs:
            p += hull_parts(3.0, 0.35, 0.4, main, light, x=x)
        p.append(part("box", light, (0, 0.3, -0.3), (1.6, 0.12, 1.8)))
        p.append(part("cylinder", MAST, (0, 1.4, -0.2), (0.07, 1.1, 0.07)))
        p.append(part("wedge", accent, (0, 1.4, -0.75), (0.04, 1.9, 1.0)))
    elif kind == "foil":
        p += hull_parts(3.0, 0.9, 0.5, main, light, y=0.5)
        for z in (-0.9, 0.9):
            p.append(part("box", hexc("50576a"), (0, 0.0, z), (0.1, 0.6, 0.12)))
            p.append(part("box", hexc("50576a"), (0, -0.3, z), (1.2, 0.06, 0.35)))
        p.append(part("wedge", GLASS, (0, 0.95, 0.1), (0.7, 0.4, 0.6)))
    elif kind == "air":
        p += hull_parts(3.0, 1.2, 0.4, main, light)
        p.append(part("box", accent, (0, 0.45, 0.2), (0.5, 0.5, 0.5)))
        p.append(part("cylinder", hexc("50576a"), (0, 0.95, -1.0), (1.2, 0.08, 1.2), (90, 0, 0)))
        p.append(part("cylinder", light, (0, 0.95, -0.95), (0.25, 0.12, 0.25), (90, 0, 0)))
    elif kind == "fast":
        long = 3.4 * stretch
        p += hull_parts(long, 0.95, 0.45, main, light)
        p.append(part("wedge", GLASS, (0, 0.42, 0.15), (0.7, 0.4, 0.7)))
        p.append(part("box", accent, (0, 0.3, -long * 0.18), (0.98, 0.12, long * 0.45)))
        if idx % 2 == 0:
            p.append(part("wedge", accent, (0, 0.55, -long * 0.42), (0.08, 0.5, 0.5), (0, 180, 0)))
        p.append(part("cylinder", hexc("50576a"), (0, 0.05, -long / 2 - 0.1), (0.3, 0.15, 0.3), (90, 0, 0)))
    else:
        length = 2.6 * stretch
        p += hull_parts(length, 1.0, 0.5, main if kind != "rowboat" or idx % 2 else WOOD, light)
        p.append(part("box", WOOD, (0, 0.26, -0.3), (0.95, 0.08, 0.3)))
        p.append(part("box", WOOD, (0, 0.26, 0.4), (0.95, 0.08, 0.3)))
        p.append(part("cylinder", MAST, (0.55, 0.4, 0.0), (0.06, 0.6, 0.06), (60, 0, 0)))
        p.append(part("sphere", accent, (0, 0.45, -0.3), (0.35, 0.35, 0.35)))
    return p


# ---------------------------------------------------------------------------------------------
# 6. Boat icons
# ---------------------------------------------------------------------------------------------

ICON_W, ICON_H = 128, 96
SS = 4             # samples per pixel along each axis
YAW = -22.0        # degrees: the bow turns a little towards the viewer
PITCH = 10.0       # degrees: the deck shows from slightly above
LIGHT = (-0.55, 0.75, -0.35)
AMBIENT = 0.5


def view_matrix():
    a, b = math.radians(YAW), math.radians(PITCH)
    yaw = [[math.cos(a), 0, math.sin(a), 0], [0, 1, 0, 0], [-math.sin(a), 0, math.cos(a), 0], [0, 0, 0, 1]]
    pitch = [[math.cos(b), -math.sin(b), 0, 0], [math.sin(b), math.cos(b), 0, 0], [0, 0, 1, 0], [0, 0, 0, 1]]
    return mat_mul(pitch, yaw)


def apply(m, p):
    return (m[0][0] * p[0] + m[0][1] * p[1] + m[0][2] * p[2] + m[0][3],
            m[1][0] * p[0] + m[1][1] * p[1] + m[1][2] * p[2] + m[1][3],
            m[2][0] * p[0] + m[2][1] * p[1] + m[2][2] * p[2] + m[2][3])


def normalise(v):
    n = math.sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2])
    return (v[0] / n, v[1] / n, v[2] / n) if n > 1e-12 else (0.0, 0.0, 0.0)


def face_normal(f):
    # Newell's method: robust for any planar polygon.
    nx = ny = nz = 0.0
    for i in range(len(f)):
        a, b = f[i], f[(i + 1) % len(f)]
        nx += (a[1] - b[1]) * (a[2] + b[2])
        ny += (a[2] - b[2]) * (a[0] + b[0])
        nz += (a[0] - b[0]) * (a[1] + b[1])
    return normalise((nx, ny, nz))


def view_faces(model):
    """Visible faces in view space, far parts first: (points, shaded colour)."""
    view = view_matrix()
    light = normalise(LIGHT)
    parts = []
    for mesh, world, colour in model:
        faces, inside = mesh_faces(mesh)
        m = mat_mul(view, world)
        centre = apply(m, inside if inside else (0, 0, 0))
        out = []
        for f in faces:
            pts = [apply(m, p) for p in f]
            n = face_normal(pts)
            if n == (0.0, 0.0, 0.0):
                continue
            c = tuple(sum(p[i] for p in pts) / len(pts) for i in range(3))
            if inside is not None:
                if (c[0] - centre[0]) * n[0] + (c[1] - centre[1]) * n[1] + (c[2] - centre[2]) * n[2] < 0:
                    n = (-n[0], -n[1], -n[2])
                if n[0] > -1e-6:  # faces away from the viewer at -x
                    continue
            elif n[0] > 0:
                n = (-n[0], -n[1], -n[2])
            lum = AMBIENT + (1.0 - AMBIENT) * max(0.0, n[0] * light[0] + n[1] * light[1] + n[2] * light[2])
            out.append((c[0], pts, (colour[0] * lum, colour[1] * lum, colour[2] * lum)))
        out.sort(key=lambda q: -q[0])
        parts.append((centre[0], out))
    parts.sort(key=lambda q: -q[0])
    return [(pts, col) for _, faces in parts for _, pts, col in faces]


def fit(faces, w, h, margin):
    """Scale and offset taking view (z, y) to sample coordinates, fitted and centred."""
    zs = [p[2] for pts, _ in faces for p in pts]
    ys = [p[1] for pts, _ in faces for p in pts]
    z0, z1, y0, y1 = min(zs), max(zs), min(ys), max(ys)
    k = min((w - 2 * margin) / max(z1 - z0, 1e-6), (h - 2 * margin) / max(y1 - y0, 1e-6))
    return k, w / 2.0 - k * (z0 + z1) / 2.0, h / 2.0 + k * (y0 + y1) / 2.0


def raster_model(model):
    """The model at ICON_W x ICON_H: premultiplied canvas, supersampled SS x SS."""
    sw, sh = ICON_W * SS, ICON_H * SS
    c = Canvas(ICON_W, ICON_H)
    faces = view_faces(model)
    if not faces:
        return c
    k, ox, oy = fit(faces, sw, sh, 7 * SS)
    palette = [(0.0, 0.0, 0.0, 0.0)]
    buf = [0] * (sw * sh)
    for pts, col in faces:
        palette.append(col + (1.0,))
        ci = len(palette) - 1
        poly = [(ox + k * p[2], oy - k * p[1]) for p in pts]
        scan_fill(buf, sw, sh, poly, ci)
    chans = [[pal[i] for pal in palette] for i in range(4)]
    for ch, out in zip(chans, (c.r, c.g, c.b, c.a)):
        samples = [ch[i] for i in buf]
        downsample(samples, sw, out, ICON_W, ICON_H)
    return c


def scan_fill(buf, sw, sh, poly, value):
    ys = [p[1] for p in poly]
    ya, yb = max(0, int(math.floor(min(ys)))), min(sh, int(math.ceil(max(ys))) + 1)
    n = len(poly)
    for y in range(ya, yb):
        fy = y + 0.5
        xs = []
        for i in range(n):
            ax, ay = poly[i]
            bx, by = poly[(i + 1) % n]
            if (ay > fy) != (by > fy):
                xs.append(ax + (fy - ay) * (bx - ax) / (by - ay))
        xs.sort()
        for j in range(0, len(xs) - 1, 2):
            xa = max(0, int(math.ceil(xs[j] - 0.5)))
            xb = min(sw, int(math.ceil(xs[j + 1] - 0.5)))
            if xb > xa:
                buf[y * sw + xa:y * sw + xb] = [value] * (xb - xa)


def downsample(samples, sw, out, w, h):
    area = 1.0 / (SS * SS)
    for y in range(h):
        acc = [0.0] * w
        for k in range(SS):
            row = (y * SS + k) * sw
            for j in range(SS):
                acc = list(map(float.__add__, acc, samples[row + j:row + sw:SS]))
        out[y * w:(y + 1) * w] = [v * area for v in acc]




def locked(c):
    """The same silhouette in dark grey, its shading kept faintly, with a padlock."""
    g = Canvas(c.w, c.h)
    for i in range(c.w * c.h):
        a = c.a[i]
        if a <= 0.0:
            continue
        lum = (0.3 * c.r[i] + 0.59 * c.g[i] + 0.11 * c.b[i]) / a
        v = 0.22 + 0.16 * lum
        g.r[i], g.g[i], g.b[i], g.a[i] = v * a, v * a, (v + 0.03) * a, a
    g = outlined(g, hexc("2a2f3d"))
    icon_lock(g, c.w / 2.0, c.h / 2.0 - 4, 22)
    return g


def boat_icon_sprites(resources, rows, warn):
    sprites = []
    for row in rows:
        if not isinstance(row, dict):
            warn("boat list: a row that is not an object, skipped")
            continue
        icon, lock = row.get("icon"), row.get("unlock_icon")
        if not isinstance(icon, str) or not isinstance(lock, str) or not icon or not lock:
            warn("boat list: row {0} has no icon names, skipped".format(row.get("id")))
            continue
        model = None
        if isinstance(row.get("prefab"), str):
            model = prefab_model(resources, row["prefab"], warn)
        if model is None:
            model = builtin_model(row)
        base = raster_model(model)
        ground = Canvas(ICON_W, ICON_H)
        ground.fill(Ellipse(ICON_W / 2.0, ICON_H - 12, ICON_W * 0.36, 6), SHADOW, blur=3.0)
        ground.blit(outlined(base, NAVY), 0, 0)
        sprites.append(Sprite(icon, ground))
        sprites.append(Sprite(lock, locked(base)))
    return sprites
