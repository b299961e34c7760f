// What the browser tests share: the built page served from a loopback port by this process,
// Debian's chromium driven over the DevTools protocol (puppeteer-core, no browser download) in a
// phone's viewport, the page's console split into event lines and log lines, and the native
// headless binary for comparisons. Paths come from tools/web_test.sh.
import { createRequire } from "node:module";
import { spawn, spawnSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";

const require = createRequire(path.join(process.env.SKIFFRUN_NODE_MODULES, "/"));
const puppeteer = require("puppeteer-core");

export const ROOT = path.resolve(new URL("../..", import.meta.url).pathname);
export const PAGE_DIR = path.join(ROOT, "build/web");
export const NATIVE = path.join(ROOT, "build/release/skiffrun");
export const SERVER = path.join(ROOT, "build/release/server/skiffrun-server");
export const PHONE = { width: 412, height: 915, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true };
const TYPES = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream" };

// Serves build/web; names in site.missing answer 404, as a half-deployed page would.
export async function servePage() {
  const site = { missing: [] };
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname).replace(/^\/+/, "") || "index.html";
    const file = path.join(PAGE_DIR, path.basename(name));
    if (site.missing.includes(name) || !fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": TYPES[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  site.origin = `http://127.0.0.1:${server.address().port}`;
  site.close = () => server.close();
  return site;
}

// A TCP peer that takes connections and never answers.
export async function silentServer() {
  const sockets = [];
  const server = net.createServer((socket) => sockets.push(socket));
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`,
    close: () => { sockets.forEach((s) => s.destroy()); server.close(); } };
}

export class Browser {
  static async launch() {
    const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio",
      "--autoplay-policy=user-gesture-required"];
    // The sandbox needs user namespaces that root does not get.
    if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
    const b = new Browser();
    b.browser = await puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true, args,
      userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), "skiffrun-chromium-")) });
    return b;
  }

  // A tab in a context of its own: its storage (IndexedDB) starts empty.
  async open(url, { before } = {}) {
    const context = await this.browser.createBrowserContext();
    const page = await context.newPage();
    await page.emulate({ viewport: PHONE,
      userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 Mobile Safari/537.36" });
    const tab = new Tab(page);
    if (before) await page.evaluateOnNewDocument(before);
    await tab.goto(url);
    return tab;
  }

  close() { return this.browser.close(); }
}

export class Tab {
  constructor(page) {
    this.page = page;
    this.events = [];
    this.logs = [];
    page.on("console", (m) => {
      const text = m.text();
      if (text.startsWith('{"frame"')) this.events.push(JSON.parse(text));
      else this.logs.push(text);
    });
    page.on("pageerror", (e) => this.logs.push("page error: " + e.message));
  }

  async goto(url) {
    this.events = [];
    this.logs = [];
    await this.page.goto(url);
  }

  async reload() {
    this.events = [];
    this.logs = [];
    await this.page.reload();
  }

  // Waits until pred(tab) holds, checking every 200 ms; the message says what never came.
  async until(pred, what, seconds = 120) {
    const end = Date.now() + seconds * 1000;
    while (!pred(this)) {
      if (Date.now() > end) {
        throw new Error(`${what} did not happen in ${seconds} s; last events and log lines:\n` +
          this.events.slice(-6).map((e) => JSON.stringify(e)).join("\n") + "\n" +
          this.logs.slice(-8).join("\n"));
      }
      await new Promise((r) => setTimeout(r, 200));
    }
  }

  // Waits for n more frames of the game: with fixed frames, n / 50 s of game time however
  // slowly the machine runs them.
  async frames(n) {
    const count = () => this.page.evaluate("Module.skiffrunFrameTimes.length");
    const target = (await count()) + n;
    const end = Date.now() + 300 * 1000;
    while ((await count()) < target) {
      if (Date.now() > end) throw new Error(`${n} frames did not run in 300 s`);
      await new Promise((r) => setTimeout(r, 100));
    }
  }

  named(name) { return this.events.filter((e) => e.event === name); }
  has(name) { return this.events.some((e) => e.event === name); }
  log(pattern) { return this.logs.find((l) => pattern.test(l)); }
  exited() { return this.page.evaluate("Module.skiffrunExitCode"); }

  // A tap at a point given as fractions of the viewport.
  async tap(fx, fy) {
    await this.page.touchscreen.tap(Math.round(PHONE.width * fx), Math.round(PHONE.height * fy));
  }

  // The screenshot's pixel at fractions of the viewport: [r, g, b].
  async pixel(fx, fy) {
    const png = await this.page.screenshot({ type: "png" });
    return pngPixel(png, fx, fy);
  }

  readData(name) {
    return this.page.evaluate((n) => Array.from(Module.FS.readFile("/data/" + n)), name);
  }
}

// One pixel of chromium's screenshot: 8-bit RGB(A) rows, inflated and unfiltered.
export function pngPixel(png, fx, fy) {
  let at = 8;
  let width = 0, height = 0, channels = 4;
  const idat = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString("ascii", at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === "IDAT") idat.push(body);
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const rows = [];
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0;
      const b = previous[i];
      const c = i >= channels ? previous[i - channels] : 0;
      let add = 0;
      if (filter === 1) add = a;
      else if (filter === 2) add = b;
      else if (filter === 3) add = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + add) & 255;
    }
    rows.push(line);
    previous = line;
  }
  const x = Math.min(width - 1, Math.round(width * fx));
  const y = Math.min(height - 1, Math.round(height * fy));
  return [rows[y][x * channels], rows[y][x * channels + 1], rows[y][x * channels + 2]];
}

// The native headless run of the same seed, bot and frames: its event lines.
export function nativeEvents(args) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "skiffrun-native-"));
  const events = path.join(dir, "events.jsonl");
  const run = spawnSync(NATIVE, ["--headless", "--data-dir", path.join(dir, "data"), "--events",
    events, ...args], { encoding: "utf8" });
  if (run.status !== 0) throw new Error(`native run failed (${run.status}): ${run.stderr}`);
  const lines = fs.readFileSync(events, "utf8").trim().split("\n").map((l) => JSON.parse(l));
  fs.rmSync(dir, { recursive: true, force: true });
  return lines;
}

// The reference server on a free port, allowing the page's origin.
export async function rankServer(origin) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "skiffrun-rank-"));
  const port = await freePort();
  const child = spawn(SERVER, ["--port", String(port), "--store", `sqlite:${dir}/rank.sqlite3`,
    "--cors-origin", origin], { stdio: "ignore" });
  const url = `http://127.0.0.1:${port}/`;
  for (let i = 0; i < 100; ++i) {
    try {
      await fetch(url);
      break;
    } catch {
      await new Promise((r) => setTimeout(r, 50));
    }
  }
  return { url, close: () => { child.kill(); fs.rmSync(dir, { recursive: true, force: true }); } };
}

async function freePort() {
  const server = net.createServer();
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const { port } = server.address();
  await new Promise((resolve) => server.close(resolve));
  return port;
}
