// The browser benchmark: each program's page from navigation to the form first drawn, against
// the browser's bare window (floor.cpp in floor.html), in fresh browser contexts and at a second
// visit answered by the service worker; against a page written by hand with the same form and
// no WebAssembly over a slow network; what each page downloads before its form is drawn; and
// the time of a slide in the puzzle's page. Serves the game folder on 127.0.0.1 to headless
// Chromium; prints a table and writes it to RESULTS.
// Usage: node --experimental-websocket bench.mjs GAME_FOLDER FLOOR_FOLDER RESULTS [--rounds N] [--slides N]
//    or: node --experimental-websocket bench.mjs GAME_FOLDER FLOOR_FOLDER --trace DIRECTORY
//        one load of each page, of its page written by hand and of the floor under DevTools
//        tracing, each written to DIRECTORY for the Performance panel, in place of the benchmark.
// FLOOR_FOLDER holds floor.js and floor.wasm.
import {mkdirSync, readFileSync, statSync, writeFileSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {brotliCompressSync, constants, gzipSync} from 'node:zlib';
import {serve, inFolder, typeOf} from '../../platform/web/site/serve.mjs';
import {click} from '../../platform/web/testing/chromium.mjs';
import {Browser} from './devtools.mjs';

const [folder, floorFolder, results, ...rest] = process.argv.slice(2);
if (!folder || !floorFolder || !results || (results === '--trace' && !rest[0])) {
    console.error('usage: bench.mjs GAME_FOLDER FLOOR_FOLDER RESULTS [--rounds N] [--slides N]\n'
                  + '    or: bench.mjs GAME_FOLDER FLOOR_FOLDER --trace DIRECTORY');
    process.exit(1);
}
const option = (name, fallback) => {
    const at = rest.indexOf('--' + name);
    return at >= 0 ? rest[at + 1] : fallback;
};
const rounds = Number(option('rounds', '16'));
const slides = Number(option('slides', '101'));
const traceDirectory = results === '--trace' ? rest[0] : '';
const slideLimitMs = 300;
// The slow network of the throttled rounds: a mobile link's latency and rate.
const throttle = {offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 1.6e6 / 8};
const throttledTarget = 1.5;
const warmTarget = 1.2;

// The pages written by hand, served beside the pages they stand against, so that they find
// the folder's fonts and picture by the same addresses; the floor at the root. Each program's
// targets: drawn within `cold` times the floor, and at most `downloadKb` KB (gzip) fetched
// before its form is drawn.
const referenceDirectory = dirname(fileURLToPath(import.meta.url));
const floor = {name: 'floor', page: 'floor.html'};
const programs = [
    {name: 'launcher', page: 'launcher.html', reference: 'launcher.reference.html', cold: 1.2, downloadKb: 80},
    {name: 'Тайномер', page: 'Data/Тайномер.html', reference: 'Data/Тайномер.reference.html', cold: 1.5, downloadKb: 130},
    {name: 'Zazavado', page: 'Data/Zazavado.html', reference: 'Data/Zazavado.reference.html', cold: 1.2, downloadKb: 80},
];

// The file a path of the site names: the folder's, a page written by hand or their style, or
// the floor's page, script and WebAssembly.
const inRoot = inFolder(folder);
const inFloor = inFolder(floorFolder);
const fileOf = path => {
    const reference = path.match(/\/(?:([^/]+)\.reference\.html|(reference\.css))$/);
    if (reference)
        return join(referenceDirectory, reference[1] ? reference[1] + '.html' : reference[2]);
    if (path === '/floor.html')
        return join(referenceDirectory, 'floor.html');
    if (path === '/floor.js' || path === '/floor.wasm')
        return inFloor(path);
    return inRoot(path);
};
// Each file sent with gzip, as a server of the site would send it, compressed once.
const compressed = new Map();
const compressedAnswer = path => {
    const file = fileOf(path);
    try {
        if (!statSync(file).isFile())
            return '';
    } catch {
        return '';
    }
    if (!compressed.has(file))
        compressed.set(file, gzipSync(readFileSync(file), {level: 9}));
    return {type: typeOf(file), body: compressed.get(file), encoding: 'gzip'};
};
const {address: site, close: closeServer} = await serve(compressedAnswer);
const urlOf = page => site + page.split('/').map(encodeURIComponent).join('/');

// Given to both pages before any script of their own. The form is first drawn at the end of the
// first frame rendered once the form's frame (the page's first element of role "dialog") is
// laid out, every font face the page asked for has loaded and each picture of the form is
// loaded: checked in each animation frame's callback, which runs before that frame's style,
// layout and paint; a message posted from it arrives after them. Times are from navigation
// start. The WebAssembly's compilation and instantiation are timed as they happen.
const probe = `
window.benchTimes = {};
(function () {
    var original = WebAssembly.instantiateStreaming;
    if (original)
        WebAssembly.instantiateStreaming = function () {
            benchTimes.wasmStart = performance.now();
            return original.apply(this, arguments).then(function (result) {
                benchTimes.wasmReady = performance.now();
                return result;
            });
        };
})();
// The browser reports a paint's time once the frame is presented, after the frame's message.
var firstContentfulPaint = new Promise(function (resolve) {
    new PerformanceObserver(function (entries) {
        entries.getEntriesByName('first-contentful-paint').forEach(function (entry) {
            resolve(entry.startTime);
        });
    }).observe({type: 'paint', buffered: true});
});
window.benchFormDrawn = new Promise(function (resolve) {
    var ready = function () {
        var form = document.querySelector('[role=dialog]');
        if (!form || !form.offsetWidth)
            return false;
        if (benchTimes.formShown === undefined)
            benchTimes.formShown = performance.now();
        if (document.fonts.status !== 'loaded')
            return false;
        return Array.prototype.every.call(form.querySelectorAll('img'), function (image) {
            return image.complete && image.naturalWidth > 0;
        });
    };
    var frame = function () {
        if (!ready())
            return requestAnimationFrame(frame);
        var channel = new MessageChannel();
        channel.port1.onmessage = function () {
            benchTimes.drawn = performance.now();
            performance.mark('benchDrawn');
            firstContentfulPaint.then(function (time) {
                benchTimes.firstContentfulPaint = time;
                resolve(benchTimes);
            });
        };
        channel.port2.postMessage(0);
    };
    requestAnimationFrame(frame);
});
`;

const browser = await Browser.start();

// Loads `page` in a fresh browser context and waits for its form to be drawn; calls `during`
// with the page's session first, and `after` with it once the form is drawn, which gives what
// the load's `afterwards` holds. Over `network`'s conditions when given. With `warm`, the page
// is loaded once, its service worker (where `worker` says it has one) awaited, and the times
// are the second visit's.
const load = async (page, {during, after, network, warm, worker} = {}) => {
    const tab = await browser.newPage();
    try {
        await tab.send('Page.enable');
        await tab.send('Page.addScriptToEvaluateOnNewDocument', {source: probe});
        if (network) {
            await tab.send('Network.enable');
            await tab.send('Network.emulateNetworkConditions', network);
        }
        if (during)
            await during(tab);
        const visit = async () => {
            await tab.send('Page.navigate', {url: urlOf(page)});
            return withTimeout(tab.evaluate('benchFormDrawn'), 30000, page + ': no form drawn');
        };
        if (warm) {
            await visit();
            if (worker)
                await withTimeout(tab.evaluate('navigator.serviceWorker.ready.then(function () { return true; })'),
                                  30000, page + ': no service worker');
        }
        const times = await visit();
        const resources = await tab.evaluate(`performance.getEntriesByType('resource').map(function (entry) {
            return {name: decodeURIComponent(entry.name), start: entry.startTime, end: entry.responseEnd};
        })`);
        return {...times, resources, afterwards: after && await after(tab)};
    } finally {
        await tab.close();
    }
};
const withTimeout = (promise, ms, message) => Promise.race([promise,
    new Promise((_, reject) => setTimeout(() => reject(new Error(message)), ms))]);

const median = values => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = Math.floor(sorted.length / 2);
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const quartiles = values => {
    const sorted = [...values].sort((a, b) => a - b);
    return [sorted[Math.floor(sorted.length / 4)], sorted[Math.floor((sorted.length * 3) / 4)]];
};
const fixed = (value, decimals = 1) => value.toFixed(decimals);

const span = values => {
    const [low, high] = quartiles(values);
    return `${fixed(median(values))} (${fixed(low)}–${fixed(high)})`;
};
const ratioSpan = values => {
    const [low, high] = quartiles(values);
    return `${fixed(median(values), 2)} (${fixed(low, 2)}–${fixed(high, 2)})`;
};
const verdict = met => met ? 'met' : 'NOT MET';

// Rounds of loads, each round every entry of `sides` once (`sides[i].page` with its options),
// the order turned by one from round to round, so that a slow spell of the machine falls on
// all alike. The first round is not counted. Gives each side's loads, round by round.
const inRounds = async (sides, count) => {
    const loads = sides.map(() => []);
    for (let round = 0; round < 1 + count; ++round)
        for (let step = 0; step < sides.length; ++step) {
            const i = (step + round) % sides.length;
            const times = await load(sides[i].page, sides[i].options);
            if (round > 0)
                loads[i].push(times);
        }
    return loads;
};

// Each of `sides`' drawing against the side `against`, round by round.
const ratios = (loads, against) => loads.map((times, round) => times.drawn / against[round].drawn);

// Fresh browser contexts: the floor, each program's page and each page written by hand.
const coldRounds = async () => {
    const sides = [floor, ...programs, ...programs.map(program => ({page: program.reference}))];
    const [floorLoads, ...rest] = await inRounds(sides, rounds);
    return {floorLoads, pageLoads: rest.slice(0, programs.length), referenceLoads: rest.slice(programs.length)};
};

const coldTable = ({floorLoads, pageLoads, referenceLoads}) => {
    let table = `Fresh browser contexts, ${rounds} rounds: the form first drawn, ms from navigation, `
        + 'and its ratio to the floor\'s of the same round, medians (middle half):\n\n'
        + '| page | drawn, ms | ÷ floor | target | first contentful paint ÷ floor\'s |\n|---|---|---|---|---|\n'
        + `| floor.html | ${span(floorLoads.map(times => times.drawn))} | 1 | | 1 |\n`;
    let met = true;
    for (const [i, program] of programs.entries()) {
        const ratio = median(ratios(pageLoads[i], floorLoads));
        met = met && ratio <= program.cold;
        const paint = median(pageLoads[i].map((times, round) =>
            times.firstContentfulPaint / floorLoads[round].firstContentfulPaint));
        table += `| ${program.page} | ${span(pageLoads[i].map(times => times.drawn))} `
            + `| ${ratioSpan(ratios(pageLoads[i], floorLoads))} | ${fixed(program.cold, 2)}: ${verdict(ratio <= program.cold)} `
            + `| ${fixed(paint, 2)} |\n`;
    }
    for (const [i, program] of programs.entries())
        table += `| ${program.page}, written by hand | ${span(referenceLoads[i].map(times => times.drawn))} `
            + `| ${ratioSpan(ratios(referenceLoads[i], floorLoads))} | | |\n`;
    table += '\nWhere the program\'s page spends its time, medians in ms from navigation: '
        + 'script and WebAssembly arrived, WebAssembly compiled and instantiated, picture and '
        + 'regular font arrived, form shown, form drawn:\n\n| page | script | WebAssembly | instantiated '
        + '| picture | font | form shown | form drawn |\n|---|---|---|---|---|---|---|---|\n';
    for (const [i, program] of programs.entries())
        table += `| ${program.page} | ${breakdown(pageLoads[i]).join(' | ')} |\n`;
    return {table, met};
};

// Where the program's page spends its time to the form drawn: medians of when each file
// arrived, of the WebAssembly's compilation and of the form's showing.
const breakdown = loads => {
    const at = pick => fixed(median(loads.map(pick)));
    const arrival = pattern => loads[0].resources.some(entry => pattern.test(entry.name))
        ? at(times => times.resources.find(entry => pattern.test(entry.name)).end) : '-';
    return [arrival(/\.js$/), arrival(/\.wasm$/), loads[0].wasmReady === undefined ? '-' : at(times => times.wasmReady),
            arrival(/\.jpg$/), arrival(/\/tahoma\.[a-z0-9]+$/), at(times => times.formShown), at(times => times.drawn)];
};

// Over the slow network: each program's page against its page written by hand.
const throttledTable = async () => {
    const count = Math.max(1, Math.round(rounds / 2));
    const sides = programs.flatMap(program => [program.page, program.reference])
        .map(page => ({page, options: {network: throttle}}));
    const loads = await inRounds(sides, count);
    let table = `\nOver a network of ${throttle.latency} ms latency and ${throttle.downloadThroughput * 8 / 1e6} Mbit/s, `
        + `${count} rounds: the form first drawn, ms, against the page written by hand, medians (middle half):\n\n`
        + '| page | drawn, ms | written by hand, ms | ratio | target |\n|---|---|---|---|---|\n';
    let met = true;
    for (const [i, program] of programs.entries()) {
        const [page, reference] = [loads[2 * i], loads[2 * i + 1]];
        const ratio = median(ratios(page, reference));
        met = met && ratio <= throttledTarget;
        table += `| ${program.page} | ${span(page.map(times => times.drawn))} | ${span(reference.map(times => times.drawn))} `
            + `| ${ratioSpan(ratios(page, reference))} | ${fixed(throttledTarget, 2)}: ${verdict(ratio <= throttledTarget)} |\n`;
    }
    return {table, met};
};

// A second visit, the program's pages answered by their service worker, the floor by the
// browser's cache.
const warmTable = async () => {
    const count = Math.max(1, Math.round(rounds / 2));
    const sides = [{page: floor.page, options: {warm: true}},
                   ...programs.map(program => ({page: program.page, options: {warm: true, worker: true}}))];
    const [floorLoads, ...pageLoads] = await inRounds(sides, count);
    let table = `\nA second visit in the same browser context, ${count} rounds: the form first drawn, ms, `
        + 'against the floor\'s second visit, medians (middle half):\n\n'
        + '| page | drawn, ms | ÷ floor | target |\n|---|---|---|---|\n'
        + `| floor.html | ${span(floorLoads.map(times => times.drawn))} | 1 | |\n`;
    let met = true;
    for (const [i, program] of programs.entries()) {
        const ratio = median(ratios(pageLoads[i], floorLoads));
        met = met && ratio <= warmTarget;
        table += `| ${program.page} | ${span(pageLoads[i].map(times => times.drawn))} `
            + `| ${ratioSpan(ratios(pageLoads[i], floorLoads))} | ${fixed(warmTarget, 2)}: ${verdict(ratio <= warmTarget)} |\n`;
    }
    return {table, met};
};

// What a player's browser asked for before each page's form was drawn, in the first counted
// cold load: the page and every file whose request began before the drawing, each compressed
// as a server would send it.
const downloadTable = ({floorLoads, pageLoads}) => {
    let table = '\nFetched before the form is drawn, bytes as served and compressed:\n\n'
        + '| page | file | bytes | gzip -9 | brotli 11 |\n|---|---|---:|---:|---:|\n';
    let met = true;
    const summary = [];
    for (const [i, program] of [floor, ...programs].entries()) {
        const times = i === 0 ? floorLoads[0] : pageLoads[i - 1][0];
        const paths = ['/' + program.page, ...times.resources.filter(entry => entry.start < times.drawn)
            .map(entry => decodeURIComponent(new URL(entry.name).pathname))];
        const sums = [0, 0, 0];
        for (const path of paths) {
            const data = readFileSync(fileOf(path));
            const sizes = [data.length, gzipSync(data, {level: 9}).length,
                           brotliCompressSync(data, {params: {[constants.BROTLI_PARAM_QUALITY]: 11,
                                                              [constants.BROTLI_PARAM_SIZE_HINT]: data.length}}).length];
            sizes.forEach((size, at) => sums[at] += size);
            table += `| ${program.page} | ${path.slice(1)} | ${sizes.join(' | ')} |\n`;
        }
        table += `| ${program.page} | **all** | ${sums.join(' | ')} |\n`;
        const kb = sums[1] / 1000;
        if (program.downloadKb) {
            met = met && kb <= program.downloadKb;
            summary.push(`${program.page} ${fixed(kb)} KB (target ${program.downloadKb}: ${verdict(kb <= program.downloadKb)})`);
        } else
            summary.push(`${program.page} ${fixed(kb)} KB`);
    }
    table += `\nBefore the form is drawn, KB of 1000 bytes with gzip, fonts and picture included: ${summary.join('; ')}.\n`;
    return {table, met};
};

// Slides of the puzzle in its page, a tile beside the empty cell back and forth, through the
// browser's own input: the time between the tile's steps as the page moves it, and from the
// click (the button's release) to the tile at rest in the empty cell.
const slideRow = async () => {
    const {afterwards} = await load('Data/Zazavado.html', {after: async tab => {
        const clickAt = ([x, y]) => click(tab.send, {x, y});
        const centreOf = selector => tab.evaluate(`(function () {
            var box = ${selector}.getBoundingClientRect();
            return [box.left + box.width / 2, box.top + box.height / 2];
        })()`);
        const item = (list, caption) => `Array.prototype.find.call(document.querySelectorAll('${list}'),
            function (node) { return node.textContent === '${caption}'; })`;
        // A new game, through the menu.
        await clickAt(await centreOf(item('.web-menubar > .web-menuitem', 'Игра')));
        await clickAt(await centreOf(item('.web-menu.web-open > .web-menuitem', 'Новая игра')));
        await tab.evaluate(slideRecorder);
        const framePeriodMs = await tab.evaluate('benchFramePeriod()');
        const timings = [];
        for (let run = 0; run < slides; ++run) {
            const target = await tab.evaluate('benchArmSlide()');
            await clickAt(target);
            timings.push(await withTimeout(tab.evaluate('benchSlide'), 5000, 'a slide did not come to rest'));
        }
        return {framePeriodMs, timings};
    }});
    const {framePeriodMs, timings} = afterwards;
    const fiveSteps = timings.every(timing => timing.steps.length === 5);
    const msPerStep = timings.filter(timing => timing.steps.length >= 2)
        .map(timing => (timing.steps.at(-1) - timing.steps[0]) / (timing.steps.length - 1));
    const clickMs = timings.map(timing => timing.restMs);
    const slowest = Math.max(...clickMs);
    const met = slowest < slideLimitMs && fiveSteps;
    const table = `\nA slide of the puzzle in its page, over ${timings.length} slides: median `
        + `${fixed(median(msPerStep), 2)} ms between steps, against a frame of ${fixed(framePeriodMs, 2)} ms; `
        + `click to tile at rest median ${fixed(median(clickMs), 2)} ms, slowest ${fixed(slowest, 2)} ms`
        + (slowest < slideLimitMs ? `, every slide under ${slideLimitMs} ms` : `, OVER ${slideLimitMs} ms`)
        + '.' + (fiveSteps ? '' : ' Some slides did not show five steps.') + '\n';
    return {table, met};
};

// In the puzzle's page: finds a tile beside the empty cell and watches its slide.
const slideRecorder = `
window.benchFramePeriod = function () {
    return new Promise(function (resolve) {
        var times = [];
        var frame = function (now) {
            times.push(now);
            if (times.length < 61)
                return requestAnimationFrame(frame);
            var gaps = times.slice(1).map(function (time, i) { return time - times[i]; }).sort(function (a, b) { return a - b; });
            resolve(gaps[gaps.length >> 1]);
        };
        requestAnimationFrame(frame);
    });
};
window.benchArmSlide = function () {
    var tiles = Array.prototype.filter.call(document.querySelectorAll('.web-client > .web-button'),
        function (node) { return /^[0-9]+$/.test(node.textContent) && node.offsetWidth; });
    var at = function (node) { return [parseFloat(node.style.left), parseFloat(node.style.top)]; };
    var places = tiles.map(at);
    var left = Math.min.apply(null, places.map(function (place) { return place[0]; }));
    var top = Math.min.apply(null, places.map(function (place) { return place[1]; }));
    var size = tiles[0].offsetWidth;
    var empty = null;
    for (var row = 0; row < 4 && !empty; ++row)
        for (var column = 0; column < 4 && !empty; ++column) {
            var cell = [left + column * size, top + row * size];
            if (!places.some(function (place) { return place[0] === cell[0] && place[1] === cell[1]; }))
                empty = cell;
        }
    var tile = tiles.find(function (node, i) {
        return Math.abs(places[i][0] - empty[0]) + Math.abs(places[i][1] - empty[1]) === size;
    });
    var steps = [];
    var clicked = 0;
    var observer = new MutationObserver(function () {
        var now = performance.now();
        var place = at(tile);
        if (!clicked)
            return;
        steps.push(now - clicked);
        if (place[0] === empty[0] && place[1] === empty[1]) {
            observer.disconnect();
            window.removeEventListener('click', onClick, true);
            resolveSlide({steps: steps, restMs: now - clicked});
        }
    });
    var resolveSlide;
    window.benchSlide = new Promise(function (resolve) { resolveSlide = resolve; });
    var onClick = function (event) { clicked = event.timeStamp; };
    window.addEventListener('click', onClick, true);
    observer.observe(tile, {attributes: true, attributeFilter: ['style']});
    var box = tile.getBoundingClientRect();
    return [box.left + box.width / 2, box.top + box.height / 2];
};
`;

// One load of the floor, of each page and of its page written by hand, each after a load not
// traced.
const traces = async () => {
    mkdirSync(traceDirectory, {recursive: true});
    const categories = ['devtools.timeline', 'disabled-by-default-devtools.timeline',
        'disabled-by-default-devtools.timeline.frame', 'v8', 'v8.execute', 'v8.wasm',
        'disabled-by-default-v8.cpu_profiler', 'blink.user_timing', 'loading', 'latencyInfo'];
    const pages = [['floor', floor.page], ...programs.flatMap(program =>
        [[program.name, program.page], [program.name + '.reference', program.reference]])];
    for (const [name, page] of pages) {
        await load(page);
        const events = [];
        let complete;
        const completed = new Promise(resolve => complete = resolve);
        const stopListening = browser.listen(undefined, (method, params) => {
            if (method === 'Tracing.dataCollected')
                events.push(...params.value);
            else if (method === 'Tracing.tracingComplete')
                complete();
        });
        await browser.send('Tracing.start', {traceConfig: {includedCategories: categories},
                                             transferMode: 'ReportEvents'});
        await load(page);
        await browser.send('Tracing.end');
        await completed;
        stopListening();
        const file = join(traceDirectory, name + '.json');
        writeFileSync(file, JSON.stringify({traceEvents: events}));
        console.log(file);
        summary += `| ${page} | ${mainThreadTime(events, page).join(' | ')} |\n`;
    }
    console.log(summary);
    writeFileSync(join(traceDirectory, 'summary.md'), summary);
};

// What the page's main thread did from its navigation to its form drawn (the probe's mark), in
// ms: busy in all, the longest task, and the outermost events of the kinds that take its time.
const traceKinds = ['EvaluateScript', 'v8.compileModule', 'FunctionCall', 'wasm.CompileLazy', 'RunMicrotasks',
                    'ParseHTML', 'ParseAuthorStyleSheet', 'UpdateLayoutTree', 'Layout', 'Paint', 'MinorGC', 'MajorGC'];
let summary = '| page | navigation to drawn | main thread busy | longest task | '
    + traceKinds.join(' | ') + ' |\n|---|' + '---|'.repeat(traceKinds.length + 3) + '\n';
const mainThreadTime = (events, page) => {
    const start = events.find(event => event.name === 'navigationStart'
        && event.args?.data?.documentLoaderURL === urlOf(page));
    const end = start && events.find(event => event.name === 'benchDrawn' && event.pid === start.pid);
    if (!end)
        return ['no navigation or drawing found'];
    const within = events.filter(event => event.pid === start.pid && event.tid === start.tid && event.ph === 'X'
        && event.ts >= start.ts && event.ts < end.ts)
        .sort((a, b) => a.ts - b.ts);
    const ms = value => fixed(value / 1000);
    const tasks = within.filter(event => event.name === 'RunTask').map(event => Math.min(event.dur, end.ts - event.ts));
    const outermost = name => {
        let total = 0, until = 0;
        for (const event of within)
            if (event.name === name && event.ts >= until) {
                total += Math.min(event.dur, end.ts - event.ts);
                until = event.ts + event.dur;
            }
        return ms(total);
    };
    return [ms(end.ts - start.ts), ms(tasks.reduce((sum, task) => sum + task, 0)), ms(Math.max(0, ...tasks)),
            ...traceKinds.map(outermost)];
};

// The rows, printed and written to RESULTS; false when a slide misses its limit, the only
// target that fails the benchmark, as on the desktop; the others are told.
const benchmark = async () => {
    const cold = await coldRounds();
    const tables = [coldTable(cold), downloadTable(cold), await throttledTable(), await warmTable(), await slideRow()];
    const table = '## In the browser (headless Chromium)\n\n' + tables.map(part => part.table).join('');
    console.log(table);
    mkdirSync(dirname(results), {recursive: true});
    writeFileSync(results, table);
    return tables.at(-1).met;
};

let status = 0;
try {
    if (traceDirectory)
        await traces();
    else if (!await benchmark())
        status = 1;
} catch (error) {
    console.error('bench: ' + error.message);
    status = 1;
}
await closeServer();
await browser.stop();
process.exit(status);
