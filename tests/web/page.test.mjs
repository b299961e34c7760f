// The web page in Debian's headless chromium, in a phone's viewport with touch: it boots to the
// lobby, real touches play it, the built-in player's fixed-frame run matches the native
// headless run, saves survive reloads and faults, and it ranks against the reference server
// from the page's origin.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { Browser, nativeEvents, rankServer, servePage, silentServer } from "./harness.mjs";

// Where the lobby's widgets are, as fractions of the 412x915 viewport (the 720x1280 layout
// letterboxed into it).
const START = [0.5, 0.6];
const SETTINGS = [0.097, 0.146];
const DIALOG_PANEL = [0.5, 0.45];
const RANKING = [0.107, 0.6];
const GAUGE = [0.5, 0.8];
const RESUME = [0.533, 0.487];

const RUN_FRAMES = 1500;  // the perfect player's first run ends with its payout by then
// Distances differ between the browser's and glibc's float maths in the last bits only: the
// first difference is the run's distance, 1.2 mm in 390.86 m (3e-6 of it) for this seed.
const DISTANCE_TOLERANCE = 0.01;  // metres
// The player record keeps the best distance to a few float steps (natively too).
const RECORD_TOLERANCE = 1e-3;  // metres

let site;
let browser;
before(async () => {
  site = await servePage();
  browser = await Browser.launch();
});
after(async () => {
  await browser.close();
  site.close();
});

const splashClosed = (t) => t.events.some((e) => e.event === "ad" && e.ad === "splash" && e.what === "closed");
const isOrange = ([r, g, b]) => r > 220 && g > 110 && g < 190 && b < 100;
const isLight = ([r, g, b]) => r > 215 && g > 215 && b > 215;  // a dialog's panel

test("the page boots, draws the lobby and real touches play it", async () => {
  // Fixed frames, and waits counted in frames: a loaded machine slows the game down instead of
  // racing it past the taps.
  const t = await browser.open(`${site.origin}/?seed=3&fixed=1`);
  await t.until((x) => x.log(/First frame 0 drawn/), "the first frame");
  await t.until(splashClosed, "the lobby after the splash");
  await t.frames(25);
  assert.ok(isOrange(await t.pixel(...START)), "the start button is drawn where the lobby has it");

  await t.tap(...SETTINGS);
  await t.frames(75);
  assert.ok(isLight(await t.pixel(...DIALOG_PANEL)), "the settings dialog opened");
  // The back button closes it. (Closing it with its own button instead leaves the back key
  // unable to pause the next run, natively too: reported, not this page's fault.)
  await t.page.goBack();
  await t.frames(75);
  assert.ok(!isLight(await t.pixel(...DIALOG_PANEL)), "the settings dialog closed");

  await t.tap(...START);
  await t.until((x) => x.events.some((e) => e.event === "state" && e.state === "kPlay"), "the run");
  await t.page.goBack();
  await t.until((x) => x.has("Click_Pause"), "the browser's back button pausing the run", 60);
  await t.frames(50);
  await t.tap(...RESUME);
  await t.frames(10);
  await t.tap(...GAUGE);
  await t.until((x) => x.has("Game_Gear"), "a gear shift from a tap on the gauge", 60);
  assert.ok(!t.logs.some((l) => l.startsWith("page error")), t.logs.join("\n"));
  await t.page.close();
});

test("the built-in player's fixed-frame run matches the native run; saves outlive reloads and a missing package", async () => {
  const query = `seed=7&bot=perfect&fixed=1&frames=${RUN_FRAMES}`;
  const t = await browser.open(`${site.origin}/?${query}`);
  await t.until((x) => x.has("exit"), "the end of the run", 300);
  assert.equal(await t.exited(), 0);
  const web = t.events;
  const native = nativeEvents(["--seed", "7", "--bot", "perfect", "--frames", String(RUN_FRAMES)]);
  assert.ok(web.some((e) => e.event === "Result_Choice"), "the run reached its payout");
  assertSameRun(web, native);

  const saved = { usr: await t.readData("usr_0.bytes"), game: await t.readData("game_0.bytes") };
  const exit = web.at(-1);

  // A page whose package is missing says so and leaves the saves alone.
  site.missing = ["skiffrun.data"];
  try {
    await t.goto(`${site.origin}/?frames=50`);
    await t.until((x) => x.log(/packaged resources \(skiffrun\.data\) could not be loaded/),
      "a message about the missing package", 30);
  } finally {
    site.missing = [];
  }

  await t.goto(`${site.origin}/?frames=50`);
  await t.until((x) => x.has("exit"), "the reloaded page's run");
  const back = t.events.at(-1);
  for (const key of ["gold", "player_lv", "speed_lv", "boost_lv", "bounce_lv"])
    assert.equal(back[key], exit[key], key);
  assert.ok(Math.abs(back.best_dist - exit.best_dist) <= RECORD_TOLERANCE, `${back.best_dist} vs ${exit.best_dist}`);
  assert.deepEqual(await t.readData("usr_0.bytes"), saved.usr, "the player record (gold, best, skins)");
  assert.deepEqual(await t.readData("game_0.bytes"), saved.game, "the game record");
  await t.page.close();
});

// The same events in the same order at the same frames; numbers within the float tolerance.
function assertSameRun(web, native) {
  assert.equal(web.length, native.length, "as many events");
  for (let i = 0; i < web.length; ++i) {
    const w = web[i];
    const n = native[i];
    for (const key of Object.keys(n)) {
      if (typeof n[key] === "number" && !Number.isInteger(n[key])) {
        assert.ok(Math.abs(w[key] - n[key]) <= DISTANCE_TOLERANCE,
          `event ${i} (${n.event}) ${key}: ${w[key]} vs native ${n[key]}`);
      } else {
        assert.deepEqual(w[key], n[key], `event ${i} (${n.event}) ${key}`);
      }
    }
  }
}

test("a save that cannot be copied to IndexedDB is reported, kept in memory and copied later", async () => {
  // IndexedDB refuses writes while the page's flag is up.
  const failing = () => {
    window.skiffrunRefuseSaves = true;
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...args) {
      if (window.skiffrunRefuseSaves) throw new DOMException("refused by the test", "QuotaExceededError");
      return put.apply(this, args);
    };
  };
  const t = await browser.open(`${site.origin}/?seed=7&bot=perfect&fixed=1&frames=${RUN_FRAMES}`, { before: failing });
  await t.until((x) => x.log(/Saves not copied to the browser's storage/), "the failed copy's message", 60);
  await t.page.evaluate("window.skiffrunRefuseSaves = false");
  await t.until((x) => x.has("exit"), "the end of the run", 300);
  assert.ok(t.log(/Saves copied to the browser's storage again/), "the later copy went through");
  const exit = t.events.at(-1);
  assert.ok(exit.gold > 0);
  await t.goto(`${site.origin}/?frames=50`);
  await t.until((x) => x.has("exit"), "the reloaded page's run");
  assert.equal(t.events.at(-1).gold, exit.gold);
  assert.ok(Math.abs(t.events.at(-1).best_dist - exit.best_dist) <= RECORD_TOLERANCE);
  await t.page.close();
});

test("the ranking shows the reference server's rows, across origins (CORS)", async () => {
  const server = await rankServer(site.origin);
  try {
    for (const [gsn, point, nickname] of [["ann", "321.00", "Ann"], ["ben", "123.00", "Ben"]]) {
      const answer = await fetch(server.url, { method: "POST", body: new URLSearchParams({
        pg: "rank_bestscore", appId: "681", gsn, point, nickname }) });
      assert.equal(answer.status, 200);
    }
    const t = await browser.open(`${site.origin}/?seed=3&frames=400&dump_ui=1&net_url=${encodeURIComponent(server.url)}`);
    await t.until(splashClosed, "the lobby");
    await t.tap(...RANKING);
    await t.until((x) => x.has("exit"), "the end of the run", 300);
    const http = t.named("http");
    assert.ok(http.length > 0, "a request went to the server");
    assert.ok(!t.log(/NetRequestUrl Err/), t.logs.filter((l) => /Err/.test(l)).join("\n"));
    const texts = t.logs.filter((l) => l.startsWith('{"path"')).map((l) => JSON.parse(l).text);
    assert.ok(texts.includes("Ann") && texts.includes("Ben"), texts.join(" | "));
    await t.page.close();
  } finally {
    server.close();
  }
});

test("a server that never answers gives a clear message and the game plays on", async () => {
  const silent = await silentServer();
  try {
    const t = await browser.open(`${site.origin}/?seed=3&net_url=${encodeURIComponent(silent.url)}`);
    await t.until(splashClosed, "the lobby");
    await t.tap(...RANKING);
    // The request queue gives up after its 30 s of game time, as on the desktop.
    await t.until((x) => x.log(/NetRequestUrl Err/), "the time-out's message", 120);
    assert.ok(t.named("http").length > 0, "the request was sent");
    await t.frames(10);
    assert.equal(await t.exited(), undefined, "the game plays on");
    await t.page.close();
  } finally {
    silent.close();
  }
});
