// The browser build in a real browser: headless Chromium (Debian's, found
// on PATH or named by $CHROMIUM) emulating a phone held upright and one held
// sideways. Each taps Play with touch events, drags the on-screen joystick
// and checks from the game's console lines that a level started and that
// the player walked; screenshots of the main menu and of the level after
// the drag are saved. The upright one then hides the page and finds the
// game paused. Then the preferences' round trip through the
// browser's storage (a volume set and the music lowered on the settings
// screen, of which a screenshot is saved; the page reloaded, both kept), and
// a data pack with one broken file, whose one-line message must show on
// the page. Serves everything itself on 127.0.0.1 and stops its servers and
// the browser at the end, also when a step fails or the time runs out.
//   node tests/web/browser_test.mjs [--site build/web] [--shots DIR]
import { execFileSync } from "node:child_process";
import { promises as fs } from "node:fs";
import os from "node:os";
import path from "node:path";

import puppeteer from "puppeteer-core";

import { serve } from "../../scripts/web_serve.mjs";
import {
  findChromium, joystickThumb, launchOptions, openPage, option, phones, root, tapButton, waitForLine,
} from "./browser_common.mjs";

const site = path.resolve(option("--site", path.join(root, "build/web")));
const shots = option("--shots", process.env.WEB_SHOTS || "");
const kTimeLimitMs = 240_000;  // the whole test; a hung browser fails it instead of CI

const cleanups = [];
let failed = false;
const log = (text) => console.log(`web-test: ${text}`);
function fail(text) {
  failed = true;
  console.error(`web-test: FAILED: ${text}`);
}

// The state dump that the page prints to the console.
async function worldState(page, lines) {
  const before = lines.length;
  await page.evaluate(() => Module._arena_print_state());
  const line = await waitForLine(lines, /^state: /, 5000, before);
  return JSON.parse(line.slice("state: ".length));
}

async function playerPosition(page, lines) {
  const player = (await worldState(page, lines)).objects.find((o) => o.tag === "Player");
  return player ? player.position : null;
}

// The page as the browser reports it when the player switches away and back.
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

// A keyboard works too (a tablet's, or a computer's browser): the page
// gives the canvas the keys, and D walks east.
async function walksByKeys(page, lines, phone) {
  const start = await playerPosition(page, lines);
  await page.keyboard.down("KeyD");
  await new Promise((r) => setTimeout(r, 1000));
  await page.keyboard.up("KeyD");
  const end = await playerPosition(page, lines);
  const walked = end[0] - start[0];
  log(`${phone.name}: the D key walked the player ${walked.toFixed(2)} units east`);
  if (!(walked > 2)) throw new Error(`the D key walked the player ${walked.toFixed(2)} units east; the keys do not reach the game`);
}

// Hidden, the game pauses itself (its pause menu, time stopped) and stays
// paused when shown again, until the player resumes.
async function pausesWhenHidden(page, lines, phone) {
  await setHidden(page, true);
  await new Promise((r) => setTimeout(r, 500));
  const hidden = await worldState(page, lines);
  await setHidden(page, false);
  await new Promise((r) => setTimeout(r, 500));
  const shown = await worldState(page, lines);
  if (hidden.timeScale !== 0 || shown.timeScale !== 0)
    throw new Error(`time scale ${hidden.timeScale} while hidden and ${shown.timeScale} when shown again; the game did not pause`);
  if (Math.abs(shown.time - hidden.time) > 1e-6) throw new Error("game time went on after the pause");
  log(`${phone.name}: the hidden page paused the game (time scale 0 at ${hidden.time.toFixed(2)} s), and it stays paused when shown`);
}

async function shot(page, name) {
  if (!shots) return;
  const file = path.join(shots, `${name}.png`);
  await page.screenshot({ path: file });
  log(`screenshot ${file}`);
}

// One phone: the main menu, Play by touch, a drag of the joystick to the east.
async function playOnPhone(browser, base, phone) {
  const { page, lines } = await openPage(browser, base, phone);
  await waitForLine(lines, /^web: main menu shown/, 60_000);
  await shot(page, `menu-${phone.name}`);
  await tapButton(page, lines, "PlayButton");
  await waitForLine(lines, /^Level increased: 1\b/, 15_000);
  log(`${phone.name}: Play was tapped and level 1 started`);
  await new Promise((r) => setTimeout(r, 1500));  // the level settles: the first monsters come from the second second
  const start = await playerPosition(page, lines);
  if (!start) throw new Error("no player in the level");

  // The joystick floats in the left half: a thumb lands there and pulls east.
  const thumb = joystickThumb(phone);
  await page.touchscreen.touchStart(thumb.x, thumb.y);
  for (let i = 1; i <= 8; ++i) {
    await page.touchscreen.touchMove(thumb.x + (thumb.reach * i) / 8, thumb.y);
    await new Promise((r) => setTimeout(r, 30));
  }
  await new Promise((r) => setTimeout(r, 1500));
  await shot(page, `level-${phone.name}`);
  await page.touchscreen.touchEnd();
  const end = await playerPosition(page, lines);
  const walked = end[0] - start[0];
  log(`${phone.name}: the joystick drag walked the player ${walked.toFixed(2)} units east ` +
      `(${start[0].toFixed(2)}, ${start[1].toFixed(2)} to ${end[0].toFixed(2)}, ${end[1].toFixed(2)})`);
  if (!(walked > 2)) throw new Error(`the player walked ${walked.toFixed(2)} units east; the drag did not steer`);
  if (phone.name === "upright") await pausesWhenHidden(page, lines, phone);
  if (phone.name === "sideways") await walksByKeys(page, lines, phone);
  const faults = lines.filter((l) => /^error:/.test(l));
  if (faults.length) throw new Error(`the game reported errors: ${faults.slice(0, 3).join(" | ")}`);
  await page.browserContext().close();
}

// A volume set and the settings screen's music volume lowered, the page
// reloaded: the browser's storage must have kept both.
async function preferencesKept(browser, base) {
  const { page, lines } = await openPage(browser, base, phones[0]);
  await waitForLine(lines, /^web: main menu shown/, 60_000);
  await waitForLine(lines, /^web: preferences: volume 1\.00/, 1000);
  const before = lines.length;
  await page.evaluate(() => Module._arena_set_volume(0.3));
  await waitForLine(lines, /^web: preferences stored/, 10_000, before);
  // The settings screen's music volume, lowered by a tap on its "-".
  await waitForLine(lines, /^web: settings: music 0\.80/, 1000);
  await tapButton(page, lines, "SettingsButton");
  await new Promise((r) => setTimeout(r, 300));  // the screen opens on the next step
  const lowered = lines.length;
  await tapButton(page, lines, "MusicLower");
  await waitForLine(lines, /^web: settings saved: music 0\.70/, 5000, lowered);
  await waitForLine(lines, /^web: preferences stored/, 10_000, lowered);
  await shot(page, `settings-${phones[0].name}`);
  const reloaded = lines.length;
  await page.reload();
  await waitForLine(lines, /^web: main menu shown/, 60_000, reloaded);
  await waitForLine(lines, /^web: preferences: volume 0\.30/, 1000, reloaded);
  await waitForLine(lines, /^web: settings: music 0\.70/, 1000, reloaded);
  const kept = await page.evaluate(() => Module._arena_volume());
  if (Math.abs(kept - 0.3) > 1e-6) throw new Error(`the volume after the reload is ${kept}`);
  log("preferences: a volume of 0.30 set and the music lowered to 0.70 on the settings screen, " +
      "the page reloaded, both kept");
  await page.browserContext().close();
}

// The page with a data pack whose pickups file is cut off half way.
async function brokenPack(browser) {
  const dir = await fs.mkdtemp(path.join(os.tmpdir(), "arena-broken-pack-"));
  cleanups.push(() => fs.rm(dir, { recursive: true, force: true }));
  const data = path.join(dir, "data");
  await fs.cp(path.join(root, "data"), data, { recursive: true });
  const broken = path.join(data, "templates/pickups.json");
  const text = await fs.readFile(broken, "utf8");
  await fs.writeFile(broken, text.slice(0, Math.floor(text.length / 2)));
  const page = path.join(dir, "page");
  await fs.mkdir(page);
  for (const f of ["index.html", "arena.js", "arena.wasm"]) await fs.copyFile(path.join(site, f), path.join(page, f));
  execFileSync("bash", [path.join(root, "scripts/web_pack.sh"), data, page], { stdio: "inherit" });
  const server = await serve(page, { host: "127.0.0.1", port: 0 });
  cleanups.push(() => new Promise((r) => server.close(r)));
  const base = `http://127.0.0.1:${server.address().port}/`;

  const { page: tab, lines } = await openPage(browser, base, phones[1]);
  await tab.waitForSelector("#message.problem", { timeout: 60_000 });
  const shown = await tab.$eval("#message", (e) => e.textContent);
  log(`broken pack: the page shows "${shown}"`);
  if (!/templates\/pickups\.json/.test(shown) || shown.includes("\n"))
    throw new Error(`the page's message does not name the broken file in one line: "${shown}"`);
  if (lines.some((l) => /^web: main menu shown/.test(l))) throw new Error("the game started with a broken pack");
  await shot(tab, "broken-pack");
  await tab.browserContext().close();
}

async function main() {
  for (const f of ["index.html", "arena.js", "arena.wasm", "arena.data", "arena.data.js"])
    await fs.access(path.join(site, f)).catch(() => {
      throw new Error(`${site}/${f} is missing: run scripts/web.sh first`);
    });
  if (shots) await fs.mkdir(shots, { recursive: true });
  const chromium = findChromium();
  const server = await serve(site, { host: "127.0.0.1", port: 0 });
  cleanups.push(() => new Promise((r) => server.close(r)));
  const base = `http://127.0.0.1:${server.address().port}/`;
  log(`serving ${site} at ${base}; browser ${chromium}`);
  const profile = await fs.mkdtemp(path.join(os.tmpdir(), "arena-chromium-"));
  cleanups.push(() => fs.rm(profile, { recursive: true, force: true }));
  const browser = await puppeteer.launch(launchOptions(chromium, profile));
  cleanups.unshift(() => browser.close());

  for (const [name, step] of [
    ...phones.map((phone) => [`phone ${phone.name}`, () => playOnPhone(browser, base, phone)]),
    ["preferences", () => preferencesKept(browser, base)],
    ["broken data pack", () => brokenPack(browser)],
  ]) {
    try {
      await step();
    } catch (e) {
      fail(`${name}: ${e.message}`);
    }
  }
}

const timer = setTimeout(() => {
  fail(`not done after ${kTimeLimitMs / 1000} s`);
  finish();
}, kTimeLimitMs);

async function finish() {
  clearTimeout(timer);
  for (const c of cleanups) await Promise.resolve().then(c).catch(() => {});
  console.log(failed ? "web-test: failed" : "web-test: passed");
  process.exit(failed ? 1 : 0);
}

main().catch((e) => fail(e.message)).finally(finish);
