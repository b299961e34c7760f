// The web page's figures in Debian's headless chromium, phone viewport: download size (gzip),
// navigation to the first boot frame and to the first lobby frame, peak wasm memory, the game's
// own time per frame (the frame less the backend's events, canvas and drawing) and frames per
// second. Prints
// key=value lines for tools/measure_all.sh.
//   SKIFFRUN_NODE_MODULES=... node tools/measure_web.mjs
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

import { Browser, PAGE_DIR, servePage } from "../tests/web/harness.mjs";

const FRAMES = 1500;  // the perfect player's first whole run, fixed frames

const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const p90 = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length * 0.9)];

let gzip = 0;
for (const file of ["index.html", "skiffrun.js", "skiffrun.wasm", "skiffrun.data"]) {
  gzip += zlib.gzipSync(fs.readFileSync(path.join(PAGE_DIR, file)), { level: 9 }).length;
}
console.log(`gzip_bytes=${gzip}`);

const site = await servePage();
const browser = await Browser.launch();
// When the event log first shows the lobby ready, in the page's own clock.
const markLobby = () => {
  const log = console.log;
  console.log = function (text, ...rest) {
    if (window.skiffrunLobbyMs === undefined && String(text).includes('"state":"kReady"'))
      window.skiffrunLobbyMs = performance.now();
    return log.call(this, text, ...rest);
  };
};
const t = await browser.open(`${site.origin}/?seed=7&bot=perfect&fixed=1&frames=${FRAMES}`);
await t.until((x) => x.has("exit"), "the measured run", 900);
const figures = await t.page.evaluate(() => ({
  frames: Module.skiffrunFrameTimes,
  renders: Module.skiffrunRenderTimes,
  memory: Module.HEAP8.length,
}));
const game = figures.frames.map((ms, i) => ms - (figures.renders[i] || 0));
console.log(`memory_bytes=${figures.memory}`);
console.log(`game_frame_median_ms=${median(game).toFixed(3)}`);
console.log(`game_frame_p90_ms=${p90(game).toFixed(3)}`);
console.log(`backend_median_ms=${median(figures.renders).toFixed(3)}`);
console.log(`frames=${figures.frames.length}`);
await t.page.close();

// Start-up and frames per second with the browser's own pacing (real-time frames, so the boot's
// waits take their designed time), over ten seconds of lobby.
const live = await browser.open(`${site.origin}/?seed=7`, { before: markLobby });
await live.until((x) => x.log(/First frame 0 drawn/), "the first frame");
await live.until((x) => x.events.some((e) => e.state === "kReady"), "the lobby");
const boot = Number(/First frame 0 drawn (\d+) ms/.exec(live.log(/First frame 0 drawn/))[1]);
console.log(`boot_ms=${boot}`);
console.log(`lobby_ms=${Math.round(await live.page.evaluate("window.skiffrunLobbyMs"))}`);
await new Promise((r) => setTimeout(r, 3000));
const before = await live.page.evaluate("Module.skiffrunFrameTimes.length");
await new Promise((r) => setTimeout(r, 10000));
const after = await live.page.evaluate("Module.skiffrunFrameTimes.length");
console.log(`fps=${((after - before) / 10).toFixed(1)}`);
await browser.close();
site.close();
