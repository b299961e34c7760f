// The page's side of the web backend, run before the game's module starts:
// - the query string becomes the command line: seed, bot, frames and input name the options of
//   the same name, fixed=1 asks for fixed 1/50 s frames, dump_ui=1 writes the --dump-ui lines
//   to the console at the end, any other key=value is a --set; the events log always goes to
//   the console as JSON lines;
// - the data folder /data is IndexedDB (IDBFS), read in full before the game starts;
// - the browser's back button is the game's back key (a history entry is kept pushed);
// - Web Audio starts on the first touch, click or key (the browsers' autoplay rule).
var Module = typeof Module !== "undefined" ? Module : {};

Module.skiffrunArguments = function (search) {
  var args = ["--data-dir", "/data", "--events", "/dev/stdout"];
  var options = { seed: "--seed", bot: "--bot", frames: "--frames" };
  new URLSearchParams(search).forEach(function (value, key) {
    if (options[key]) {
      args.push(options[key], value);
    } else if (key === "dump_ui") {
      if (value === "1") args.push("--dump-ui", "/dev/stdout");
    } else if (/^[a-z_][a-z0-9_]*$/.test(key)) {
      args.push("--set", key + "=" + value);
    } else {
      console.error("Skiffrun: query key '" + key + "' ignored: not a setting name");
    }
  });
  return args;
};
Module.arguments = Module.skiffrunArguments(window.location.search);

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("skiffrun-data");
  FS.syncfs(true, function (err) {
    if (err) {
      // The game then keeps this visit's saves in memory only (web_storage.cpp).
      Module.skiffrunDataUnreadable = true;
      console.error("Skiffrun: the saved game cannot be read from the browser's storage (" + err +
        "); this visit plays without it and does not overwrite it");
    }
    removeRunDependency("skiffrun-data");
  });
});

// A copy the game did not get to make (the tab closes right after a save) is made here.
window.addEventListener("pagehide", function () {
  if (typeof FS !== "undefined" && FS.syncfs) FS.syncfs(false, function () {});
});

// Browsers skip back over an entry pushed before the user touched the page: one more entry is
// pushed at the first touch, click or key, and again after every back press.
(function keepBackEntry() {
  var push = function () { history.pushState({ skiffrun: true }, ""); };
  push();
  var gestures = ["pointerdown", "keydown"];
  var pushWithGesture = function () {
    push();
    gestures.forEach(function (name) { window.removeEventListener(name, pushWithGesture, true); });
  };
  gestures.forEach(function (name) { window.addEventListener(name, pushWithGesture, true); });
  window.addEventListener("popstate", function () {
    push();
    if (Module._skiffrun_press_back) Module._skiffrun_press_back();
  });
})();

(function startAudioOnFirstGesture() {
  var events = ["pointerdown", "touchend", "keydown", "click"];
  var resume = function () {
    var sdl = Module.SDL2;
    if (!sdl || !sdl.audioContext) return;  // no audio opened yet: try at the next gesture
    if (sdl.audioContext.state !== "running") sdl.audioContext.resume();
    events.forEach(function (name) { window.removeEventListener(name, resume, true); });
  };
  events.forEach(function (name) { window.addEventListener(name, resume, true); });
})();

// The safe area's insets in CSS pixels, from an element the page pads with env(safe-area-inset-*).
Module.skiffrunInset = function (side) {
  var probe = document.getElementById("safe-area");
  if (!probe) return 0;
  return parseFloat(getComputedStyle(probe)["padding-" + side]) || 0;
};

// Each frame's milliseconds (Module.skiffrunFrameTimes) and, of those, in the web backend:
// events, canvas and drawing (Module.skiffrunRenderTimes); tools/measure_web.mjs and the tests
// read them.
Module.skiffrunFrameTimes = [];
Module.skiffrunRenderTimes = [];
Module.skiffrunFrameTime = function (ms) {
  if (Module.skiffrunFrameTimes.length < 100000) Module.skiffrunFrameTimes.push(ms);
};
Module.skiffrunRenderTime = function (ms) {
  if (Module.skiffrunRenderTimes.length < 100000) Module.skiffrunRenderTimes.push(ms);
};
Module.skiffrunExited = function (code) {
  console.log("Skiffrun: the run ended with exit code " + code);
  Module.skiffrunExitCode = code;
};
