// Serves the browser build (build/web/) over HTTP: the files that lie
// directly in the folder and nothing else (no sub-folders, no listings, no
// hidden files), the compressed copy of a file when the browser takes
// gzip, and the WebAssembly type that browsers need to compile as they
// download. Used by scripts/web.sh --serve and by the browser test.
//   node scripts/web_serve.mjs DIR [--host 127.0.0.1] [--port 8080]
import { createServer } from "node:http";
import { promises as fs } from "node:fs";
import path from "node:path";
import { pathToFileURL } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
};

// The file a request names inside `root`, or null: one plain name, "/" for the page.
export function fileFor(root, url) {
  let name;
  try {
    name = decodeURIComponent(new URL(url, "http://x").pathname).replace(/^\//, "");
  } catch {
    return null;
  }
  if (name === "") name = "index.html";
  if (!/^[A-Za-z0-9_-][A-Za-z0-9._-]*$/.test(name)) return null;
  return path.join(root, name);
}

async function regularFile(file) {
  try {
    return (await fs.stat(file)).isFile();
  } catch {
    return false;
  }
}

// Starts serving `root`; resolves to the listening server (port 0: any free one).
export function serve(root, { host = "127.0.0.1", port = 8080 } = {}) {
  const server = createServer(async (req, res) => {
    const file = fileFor(root, req.url);
    const known = file && path.extname(file) in types;  // the page's own kinds of file only
    if ((req.method !== "GET" && req.method !== "HEAD") || !known || !(await regularFile(file))) {
      res.writeHead(file ? 404 : 400, { "Content-Type": "text/plain" });
      res.end(file ? "not found\n" : "bad request\n");
      return;
    }
    const headers = { "Content-Type": types[path.extname(file)], "Cache-Control": "no-cache", Vary: "Accept-Encoding" };
    let body = file;
    if (/\bgzip\b/.test(req.headers["accept-encoding"] || "") && (await regularFile(file + ".gz"))) {
      const [plain, packed] = await Promise.all([fs.stat(file), fs.stat(file + ".gz")]);
      if (packed.mtimeMs >= plain.mtimeMs) {  // a stale copy is never sent
        body = file + ".gz";
        headers["Content-Encoding"] = "gzip";
      }
    }
    try {
      const data = await fs.readFile(body);
      headers["Content-Length"] = data.length;
      res.writeHead(200, headers);
      res.end(req.method === "HEAD" ? undefined : data);
    } catch {
      res.writeHead(500, { "Content-Type": "text/plain" });
      res.end("cannot read the file\n");
    }
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, host, () => resolve(server));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const args = process.argv.slice(2);
  const option = (name, fallback) => {
    const i = args.indexOf(name);
    return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
  };
  const root = args[0];
  if (!root || root.startsWith("--")) {
    console.error("usage: node scripts/web_serve.mjs DIR [--host ADDRESS] [--port N]");
    process.exit(1);
  }
  const host = option("--host", "127.0.0.1");
  const port = Number(option("--port", "8080"));
  serve(path.resolve(root), { host, port }).then(
    (server) => {
      const shown = host.includes(":") ? `[${host}]` : host;
      console.log(`web: serving ${root} at http://${shown}:${server.address().port}/ (Ctrl-C stops)`);
    },
    (err) => {
      console.error(`web: cannot serve on ${host}:${port}: ${err.message}`);
      process.exit(1);
    },
  );
}
