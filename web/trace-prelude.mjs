// The node entry is an ES module; emscripten's node code expects CommonJS.
import { createRequire } from "node:module";
import { dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { Worker, isMainThread, workerData } from "node:worker_threads";
const require = createRequire(import.meta.url);
const __filename = fileURLToPath(import.meta.url);
const __dirname = dirname(__filename);

// The program runs on a worker: node takes a signal on its main thread only
// between two tasks, and the worker's long synchronous run would keep it
// waiting until the end. The main thread stays free for the signals. The
// worker lists each temporary in memory both share before it creates it,
// and marks the short steps a stop must wait for (creating a temporary,
// putting a file in place); on a signal that would end the program
// (SIGINT, SIGTERM, SIGHUP, SIGXCPU, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF;
// SIGUSR1 starts node's debugger and ends nothing) the main thread
// asks it to stop, waits for such a step to end, removes the temporaries
// listed, says how many views were written and ends by the signal, as the
// exporter does.
const kSlots = 64;
const kNameSize = 4096;
const kStop = 0, kBusy = 1, kWritten = 2, kTotal = 3, kState = 4, kLength = kState + kSlots;
const kHeader = (kLength + kSlots) * 4;
const kStopSignals = ["SIGINT", "SIGTERM", "SIGHUP", "SIGXCPU", "SIGUSR2", "SIGALRM", "SIGVTALRM",
  "SIGPROF"];

var Module;
if (isMainThread) {
  // Only the worker runs the program: here its code is left uncompiled.
  Module = { noInitialRun: true, instantiateWasm: () => ({}) };
  const fs = require("fs");
  const shared = new SharedArrayBuffer(kHeader + kSlots * kNameSize);
  const header = new Int32Array(shared, 0, kLength + kSlots);
  const names = new Uint8Array(shared, kHeader);
  const worker = new Worker(new URL(import.meta.url), {
    workerData: { shared, args: process.argv.slice(2) },
    stdout: false,
    stderr: false,
  });
  const stop = (signal) => {
    Atomics.store(header, kStop, 1);
    for (;;) {
      const busy = Atomics.load(header, kBusy);
      if (busy === 0) break;
      Atomics.wait(header, kBusy, busy);
    }
    for (let slot = 0; slot < kSlots; ++slot) {
      if (Atomics.load(header, kState + slot) !== 1) continue;
      const length = header[kLength + slot];
      try {
        fs.unlinkSync(Buffer.from(names.slice(slot * kNameSize, slot * kNameSize + length)));
      } catch (e) {
        // already renamed or removed
      }
    }
    const line = `parallelprojektion-trace: interrupted: ${Atomics.load(header, kWritten) >>> 0}` +
      ` of ${Atomics.load(header, kTotal) >>> 0} views written\n`;
    try {
      fs.writeSync(2, line);
    } catch (e) {
      // no standard error to say it on
    }
    // Ended by the signal itself (status 128 + N), as any other program.
    for (const s of kStopSignals) process.removeAllListeners(s);
    process.kill(process.pid, signal);
  };
  for (const s of kStopSignals) process.on(s, stop);
  // A worker that could not start (no descriptor or thread left) ran
  // nothing: that is a failure, whatever status its exit reports.
  let failed = false;
  worker.on("exit", (code) => {
    process.exitCode = failed && code === 0 ? 1 : code;
    for (const s of kStopSignals) process.removeAllListeners(s);
  });
  worker.on("error", (e) => {
    failed = true;
    try {
      fs.writeSync(2, `parallelprojektion-trace: ${e && e.message ? e.message : e}\n`);
    } catch (e2) {
      // no standard error to say it on
    }
    process.exitCode = 1;
  });
} else {
  const fs = require("fs");
  const shared = workerData.shared;
  const header = new Int32Array(shared, 0, kLength + kSlots);
  const names = new Uint8Array(shared, kHeader);
  const sleeper = new Int32Array(new SharedArrayBuffer(4));
  globalThis.ppOutput = {
    creating(slot, name) {
      if (slot >= 0) {
        const length = Math.min(name.length, kNameSize);
        names.set(name.subarray(0, length), slot * kNameSize);
        header[kLength + slot] = length;
        Atomics.store(header, kState + slot, 1);
      }
      Atomics.add(header, kBusy, 1);
    },
    created() {
      Atomics.sub(header, kBusy, 1);
      Atomics.notify(header, kBusy);
    },
    withdraw(slot) {
      if (slot >= 0) Atomics.store(header, kState + slot, 0);
    },
    stopAsked: () => Atomics.load(header, kStop) === 1,
    count(written, total) {
      Atomics.store(header, kWritten, written);
      Atomics.store(header, kTotal, total);
    },
    park() {
      for (;;) Atomics.wait(sleeper, 0, 0);
    },
  };
  const say = (fd) => (text) => {
    try {
      fs.writeSync(fd, text + "\n");
    } catch (e) {
      // a closed or broken standard stream
    }
  };
  Module = { arguments: workerData.args, print: say(1), printErr: say(2) };
}
