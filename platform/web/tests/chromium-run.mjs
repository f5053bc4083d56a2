// Runs a page in headless Chromium, served from a folder on 127.0.0.1, through the DevTools
// protocol: prints what the page logs, saves a screenshot, and exits with the code the page
// reports through `webDriver({exit: code})`, or 1 on an uncaught error or at the time limit.
// Usage: node --experimental-websocket chromium-run.mjs ROOT PAGE [--scale R] [--screenshot FILE]
//        [--timeout SECONDS] [--wait-ms MS]
import {spawn} from 'node:child_process';
import {createServer} from 'node:http';
import {mkdtempSync, readFileSync, rmSync, statSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {extname, join, normalize} from 'node:path';

const [root, page, ...rest] = process.argv.slice(2);
const option = (name, fallback) => {
    const at = rest.indexOf('--' + name);
    return at >= 0 ? rest[at + 1] : fallback;
};
const scale = Number(option('scale', process.env.WEB_DEVICE_PIXEL_RATIO || '1'));
const screenshot = option('screenshot', '');
const timeoutSeconds = Number(option('timeout', '120'));
const waitMs = Number(option('wait-ms', '0'));
// Clicks of the primary button at page positions "x,y;x,y", once the page has waited.
const clicks = option('clicks', '').split(';').filter(Boolean).map(point => point.split(',').map(Number));

const types = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.css': 'text/css', '.json': 'application/json', '.jpg': 'image/jpeg',
               '.ttf': 'font/ttf', '.svg': 'image/svg+xml', '.webmanifest': 'application/manifest+json'};
const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const file = join(root, path);
    try {
        if (!file.startsWith(normalize(root)) || !statSync(file).isFile())
            throw new Error('not a file');
        response.writeHead(200, {'Content-Type': types[extname(file)] || 'application/octet-stream'});
        response.end(request.method === 'HEAD' ? undefined : readFileSync(file));
    } catch {
        response.writeHead(404);
        response.end();
    }
});
await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
const address = `http://127.0.0.1:${server.address().port}/`;

const profile = mkdtempSync(join(tmpdir(), 'chromium-run-'));
const browser = spawn('chromium', ['--headless=new', '--no-sandbox', '--disable-gpu', '--no-first-run',
    '--remote-debugging-port=0', `--user-data-dir=${profile}`, '--window-size=800,600',
    '--disable-popup-blocking', 'about:blank'], {stdio: ['ignore', 'ignore', 'pipe']});
const endpoint = await new Promise((resolve, reject) => {
    let seen = '';
    browser.stderr.on('data', data => {
        seen += data;
        const found = seen.match(/DevTools listening on (ws:\S+)/);
        if (found)
            resolve(found[1]);
    });
    browser.on('exit', () => reject(new Error('chromium ended: ' + seen)));
});

let finished = false;
const finish = code => {
    if (finished)
        return;
    finished = true;
    server.close();
    browser.removeAllListeners('exit');
    browser.on('exit', () => {
        rmSync(profile, {recursive: true, force: true, maxRetries: 5});
        process.exit(code);
    });
    browser.kill();
};
setTimeout(() => {
    console.error(`chromium-run: no result after ${timeoutSeconds} s`);
    finish(1);
}, timeoutSeconds * 1000);

const socket = new WebSocket(endpoint);
await new Promise(resolve => socket.addEventListener('open', resolve));
let nextId = 1;
const pending = new Map();
const handlers = [];
socket.addEventListener('message', message => {
    const data = JSON.parse(message.data);
    if (data.id && pending.has(data.id)) {
        const {resolve, reject} = pending.get(data.id);
        pending.delete(data.id);
        data.error ? reject(new Error(JSON.stringify(data.error))) : resolve(data.result);
    } else
        handlers.forEach(handler => handler(data));
});
const send = (method, params = {}, sessionId) => new Promise((resolve, reject) => {
    const id = nextId++;
    pending.set(id, {resolve, reject});
    socket.send(JSON.stringify({id, method, params, sessionId}));
});

const {targetId} = await send('Target.createTarget', {url: 'about:blank'});
const {sessionId} = await send('Target.attachToTarget', {targetId, flatten: true});
const session = (method, params) => send(method, params, sessionId);
handlers.push(async data => {
    if (data.sessionId !== sessionId)
        return;
    if (data.method === 'Runtime.consoleAPICalled')
        console.log(data.params.args.map(arg => arg.value ?? arg.description ?? '').join(' '));
    else if (data.method === 'Runtime.exceptionThrown') {
        console.error('uncaught: ' + (data.params.exceptionDetails.exception?.description
                                      ?? data.params.exceptionDetails.text));
        finish(1);
    } else if (data.method === 'Runtime.bindingCalled' && data.params.name === 'webDriver') {
        const request = JSON.parse(data.params.payload);
        if ('exit' in request) {
            if (screenshot)
                await saveScreenshot();
            finish(request.exit);
        }
    }
});
const saveScreenshot = async () => {
    const shot = await session('Page.captureScreenshot', {format: 'png'});
    const {writeFileSync} = await import('node:fs');
    writeFileSync(screenshot, Buffer.from(shot.data, 'base64'));
};
await session('Runtime.enable');
await session('Page.enable');
await session('Runtime.addBinding', {name: 'webDriver'});
if (scale !== 1)
    await session('Emulation.setDeviceMetricsOverride',
                  {width: 800, height: 600, deviceScaleFactor: scale, mobile: false});
await session('Page.navigate', {url: address + page});
if (waitMs > 0) {
    await new Promise(resolve => setTimeout(resolve, waitMs));
    for (const [x, y] of clicks) {
        await session('Input.dispatchMouseEvent', {type: 'mouseMoved', x, y});
        for (const type of ['mousePressed', 'mouseReleased'])
            await session('Input.dispatchMouseEvent', {type, x, y, button: 'left', clickCount: 1});
        await new Promise(resolve => setTimeout(resolve, 500));
    }
    if (screenshot)
        await saveScreenshot();
    finish(0);
}
