// Measures the browser build in headless Chromium as a phone held upright
// sees it: the start-up time to the main menu's first frame, what the page
// downloads (as sent, gzip-compressed), and the cost of a frame in level 1
// (events, the world's steps and the drawing, timed with performance.now()
// inside the page) over 600 frames while the joystick walks the player to
// and fro. Prints the figures; bench/README.md keeps them.
//   node tests/web/browser_bench.mjs [--site build/web] [--runs 3]
import { promises as fs } from "node:fs";
import os from "node:os";
import path from "node:path";

import puppeteer from "puppeteer-core";

import { serve } from "../../scripts/web_serve.mjs";
import {
  findChromium, joystickThumb, launchOptions, openPage, option, phones, root, tapButton, waitForLine,
} from "./browser_common.mjs";

const site = path.resolve(option("--site", path.join(root, "build/web")));
const runs = Number(option("--runs", "3"));
const kFrames = 600;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function summary(values) {
  const v = [...values].sort((a, b) => a - b);
  const at = (q) => v[Math.min(v.length - 1, Math.floor(q * v.length))];
  return { mean: v.reduce((s, x) => s + x, 0) / v.length, median: at(0.5), p95: at(0.95), max: v[v.length - 1] };
}
const ms = (x) => `${x.toFixed(2)} ms`;

async function oneRun(browser, base) {
  const phone = phones[0];
  const { page, lines } = await openPage(browser, base, phone);
  const shown = await waitForLine(lines, /^web: main menu shown/, 60_000);
  const startup = Number(/shown (\d+) ms/.exec(shown)[1]);
  const transferred = await page.evaluate(() =>
    [...performance.getEntriesByType("navigation"), ...performance.getEntriesByType("resource")]
      .filter((e) => new URL(e.name).origin === location.origin)
      .reduce((s, e) => s + e.transferSize, 0));

  await tapButton(page, lines, "PlayButton");
  await waitForLine(lines, /^Level increased: 1\b/, 15_000);

  // The thumb walks the player east and west while the frames are timed.
  const thumb = joystickThumb(phone);
  await page.touchscreen.touchStart(thumb.x, thumb.y);
  const [first, firstStep] = await page.evaluate(() => [Module._arena_frames_measured(), Module._arena_steps_run()]);
  let side = 1;
  const started = Date.now();
  while ((await page.evaluate(() => Module._arena_frames_measured())) < first + kFrames) {
    await page.touchscreen.touchMove(thumb.x + side * thumb.reach, thumb.y);
    side = -side;
    await sleep(1000);
    if (Date.now() - started > 60_000) throw new Error("600 frames took more than a minute");
  }
  const seconds = (Date.now() - started) / 1000;
  await page.touchscreen.touchEnd();
  // The last 600 frames, and the steps they ran (frames come in while this is read: a few more count).
  const [costs, frames, steps] = await page.evaluate((n) => [
    Array.from({ length: n }, (_, i) => Module._arena_frame_cost_ms(i)),
    Module._arena_frames_measured(), Module._arena_steps_run()], kFrames);
  await page.browserContext().close();
  return { startup, transferred, frames: summary(costs), rate: kFrames / seconds,
           stepsPerFrame: (steps - firstStep) / (frames - first) };
}

async function main() {
  const server = await serve(site, { host: "127.0.0.1", port: 0 });
  const base = `http://127.0.0.1:${server.address().port}/`;
  const profile = await fs.mkdtemp(path.join(os.tmpdir(), "arena-chromium-"));
  const browser = await puppeteer.launch(launchOptions(findChromium(), profile));
  try {
    let sizes = 0, packed = 0;
    for (const f of ["index.html", "arena.js", "arena.wasm", "arena.data", "arena.data.js"]) {
      sizes += (await fs.stat(path.join(site, f))).size;
      packed += (await fs.stat(path.join(site, `${f}.gz`))).size;
    }
    console.log(`download: ${(sizes / 1e6).toFixed(2)} MB as built, ${(packed / 1e6).toFixed(2)} MB gzip-compressed`);
    for (let i = 1; i <= runs; ++i) {
      const r = await oneRun(browser, base);
      console.log(`run ${i}: start-up to the main menu ${r.startup} ms; transferred ${(r.transferred / 1e6).toFixed(2)} MB; ` +
                  `frame cost over ${kFrames} frames: mean ${ms(r.frames.mean)}, median ${ms(r.frames.median)}, ` +
                  `95th percentile ${ms(r.frames.p95)}, max ${ms(r.frames.max)}; ${r.rate.toFixed(0)} frames/s, ` +
                  `${r.stepsPerFrame.toFixed(2)} steps a frame`);
    }
  } finally {
    await browser.close();
    server.close();
    await fs.rm(profile, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error(`bench: FAILED: ${e.message}`);
  process.exit(1);
});
