// What the browser test and the browser measurements share: finding
// Debian's Chromium, starting it headless as this machine needs, the two
// phones they emulate, and a page whose console lines are collected.
import { execFileSync } from "node:child_process";
import { accessSync, constants } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

// The project's folder, and the value after a command-line option.
export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export function option(name, fallback) {
  const args = process.argv.slice(2);
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
}

// Chromium from $CHROMIUM, else the first of the usual names on PATH.
export function findChromium() {
  const named = process.env.CHROMIUM;
  if (named) {
    accessSync(named, constants.X_OK);
    return named;
  }
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {}
  }
  throw new Error("no Chromium: install Debian's chromium (scripts/deps.sh) or set CHROMIUM to its path");
}

// Headless, with a profile of its own, on a machine whose network stops at
// loopback: the background connections that would be refused stay off.
// WebGL runs on the CPU (SwiftShader). The sandbox is turned off only when
// running as root, where Chromium refuses to start with it.
export function launchOptions(chromium, profileDir) {
  const args = [
    "--disable-quic", "--no-first-run", "--disable-background-networking", "--disable-component-update",
    "--disable-sync", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required",
  ];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  return { executablePath: chromium, headless: true, userDataDir: profileDir, args, protocolTimeout: 60_000 };
}

const phoneAgent =
  "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0.0.0 Mobile Safari/537.36";
export const phones = [
  { name: "upright", viewport: { width: 412, height: 915, deviceScaleFactor: 2, isMobile: true, hasTouch: true } },
  { name: "sideways",
    viewport: { width: 915, height: 412, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true } },
].map((p) => ({ ...p, userAgent: phoneAgent }));

// A page of its own (fresh storage) emulating `phone`, at `url`; its
// console lines and page errors gather in `lines`.
export async function openPage(browser, url, phone) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.emulate({ viewport: phone.viewport, userAgent: phone.userAgent });
  const lines = [];
  page.on("console", (m) => lines.push(m.text()));
  page.on("pageerror", (e) => lines.push(`pageerror: ${e.message}`));
  await page.goto(url, { waitUntil: "load", timeout: 60_000 });
  return { page, lines };
}

// The first line from `from` on that matches, once it comes; a timeout
// names what was awaited and shows the last lines seen.
export async function waitForLine(lines, pattern, timeoutMs, from = 0) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    for (let i = from; i < lines.length; ++i) if (pattern.test(lines[i])) return lines[i];
    if (Date.now() > end) {
      const last = lines.slice(-8).map((l) => `    ${l.slice(0, 300)}`).join("\n");
      throw new Error(`no console line ${pattern} within ${timeoutMs / 1000} s; the last lines:\n${last}`);
    }
    await new Promise((r) => setTimeout(r, 50));
  }
}

// Taps a UI button of the game by its object name, where the page last drew it.
export async function tapButton(page, lines, name) {
  const before = lines.length;
  await page.evaluate(() => Module._arena_print_buttons());
  const buttons = JSON.parse((await waitForLine(lines, /^buttons: /, 5000, before)).slice("buttons: ".length));
  const b = buttons.find((x) => x.name === name);
  if (!b) throw new Error(`no ${name} on the screen (${buttons.map((x) => x.name).join(", ") || "no buttons"})`);
  await page.touchscreen.tap(b.x + b.w / 2, b.y + b.h / 2);
}

// Where a thumb lands for the joystick (it floats in the screen's left
// half) and how far it pulls, in CSS pixels.
export function joystickThumb(phone) {
  const { width, height } = phone.viewport;
  return { x: width * 0.22, y: height * 0.72, reach: Math.min(width, height) * 0.12 };
}
