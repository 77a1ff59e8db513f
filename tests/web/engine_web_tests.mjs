// Runs the engine's tests built for the page (tests/engine_web) under node, with the HTTP servers their web requests
// fetch from: the test server, a second one on another port (the target of redirects that leave the first), and a
// port on which nothing listens.
//
//   node tests/web/engine_web_tests.mjs build/engine-web/engine_web_tests.js [gtest options]
//
// The exit status is the test program's.
import { spawn } from "node:child_process";
import http from "node:http";

const [program, ...testArguments] = process.argv.slice(2);
if (!program) {
  console.error("usage: node engine_web_tests.mjs ENGINE_WEB_TESTS.js [gtest options]");
  process.exit(2);
}

function listen(server) {
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server.address().port)));
}

function answer(response, status, body, headers = {}) {
  response.writeHead(status, { "Content-Type": "text/plain", ...headers });
  response.end(body);
}

// Answers that are left hanging are ended when the run is over.
const hanging = new Set();

function routes(base, elsewhere, otherName) {
  return {
    "/meta.txt": (_, response) => answer(response, 200, '{"prizeList": []}'),
    "/raw": (_, response) => answer(response, 200, Buffer.from([0x50, 0x4e, 0x47, 0x00, 0x01, 0xff])),
    "/broken": (_, response) => answer(response, 500, ""),
    "/slow": (_, response) => {
      const timer = setTimeout(() => answer(response, 200, "late"), 5000);
      hanging.add(timer);
    },
    "/slow-body": (_, response) => {
      response.writeHead(200, { "Content-Type": "text/plain" });
      response.write("first part");
      hanging.add(setTimeout(() => response.end(" and the rest"), 5000));
    },
    "/cut": (_, response) => {
      response.writeHead(200, { "Content-Type": "text/plain", "Content-Length": "100" });
      response.write("0123456789");
      setTimeout(() => response.socket.destroy(), 50);
    },
    "/big": (_, response) => answer(response, 200, "x".repeat(5000)),
    "/big-chunks": (_, response) => {
      response.writeHead(200, { "Content-Type": "text/plain" });
      for (let i = 0; i < 10; ++i) response.write("x".repeat(500));
      response.end();
    },
    "/to-file": (_, response) => answer(response, 302, "moved", { Location: "file:///etc/hostname" }),
    "/to-elsewhere": (_, response) => answer(response, 302, "moved", { Location: `${elsewhere}/secret` }),
    "/to-to-elsewhere": (_, response) => answer(response, 302, "moved", { Location: "/to-elsewhere" }),
    "/to-other-name": (_, response) => answer(response, 302, "moved", { Location: `${otherName}/plain` }),
    "/moved": (_, response) => answer(response, 302, "moved", { Location: "/plain" }),
    "/moved-absolute": (_, response) => answer(response, 302, "moved", { Location: `${base}/plain` }),
    "/plain": (_, response) => answer(response, 200, "same server"),
  };
}

const main = http.createServer();
const other = http.createServer((_, response) => answer(response, 200, "another server's body"));
const closed = http.createServer();
const [mainPort, otherPort, closedPort] = await Promise.all([listen(main), listen(other), listen(closed)]);
await new Promise((resolve) => closed.close(resolve));

const base = `http://127.0.0.1:${mainPort}`;
const elsewhere = `http://127.0.0.1:${otherPort}`;
const otherName = `http://localhost:${mainPort}`;
const table = routes(base, elsewhere, otherName);
main.on("request", (request, response) => {
  const route = table[new URL(request.url, base).pathname];
  if (route) route(request, response);
  else answer(response, 404, "not found");
});

const child = spawn(process.execPath, [program, ...testArguments], {
  stdio: "inherit",
  env: {
    ...process.env,
    SANDCOVE_WEB_TEST_SERVER: base,
    SANDCOVE_WEB_TEST_ELSEWHERE: elsewhere,
    SANDCOVE_WEB_TEST_OTHER_NAME: otherName,
    SANDCOVE_WEB_TEST_REFUSED: `http://127.0.0.1:${closedPort}`,
  },
});
child.on("exit", (code, signal) => {
  for (const timer of hanging) clearTimeout(timer);
  main.closeAllConnections();
  other.closeAllConnections();
  main.close();
  other.close();
  process.exitCode = signal ? 1 : code;
});
