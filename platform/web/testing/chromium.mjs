// Debian's Chromium, headless in a profile of its own, driven through the DevTools protocol:
// what the browser tests share, with the server of ../site/serve.mjs.
import {spawn} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

// Starts Chromium and connects to it. `send(method, params, sessionId)` resolves to the result;
// `listen(handler)` is given every event; `end()` ends the browser with its helper processes and
// removes its profile.
export async function launchChromium(extraArguments = []) {
    const profile = mkdtempSync(join(tmpdir(), 'chromium-run-'));
    // Chromium's sandbox does not start as root.
    const sandbox = process.getuid() === 0 ? ['--no-sandbox'] : [];
    const browser = spawn('chromium', ['--headless=new', ...sandbox, '--disable-gpu', '--no-first-run',
        '--remote-debugging-port=0', `--user-data-dir=${profile}`, '--window-size=800,600',
        ...extraArguments, 'about:blank'], {stdio: ['ignore', 'ignore', 'pipe'], detached: true});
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

    const socket = new WebSocket(endpoint);
    await new Promise(resolve => socket.addEventListener('open', resolve));
    let nextId = 1;
    const pending = new Map();
    const handlers = new Set();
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

    let ended = null;
    const end = () => ended ??= new Promise(resolve => {
        browser.removeAllListeners('exit');
        // The browser's helper processes, in its process group, may still write to the profile
        // as the browser ends: they end with it.
        browser.on('exit', () => {
            try {
                process.kill(-browser.pid, 'SIGKILL');
            } catch {
            }
            try {
                rmSync(profile, {recursive: true, force: true, maxRetries: 20, retryDelay: 100});
            } catch (error) {
                console.error('chromium: ' + error.message);
            }
            resolve();
        });
        if (browser.exitCode !== null || browser.signalCode !== null)
            browser.emit('exit');
        else
            process.kill(-browser.pid, 'SIGTERM');
    });
    // `listen` gives back what stops the handler's listening.
    const listen = handler => {
        handlers.add(handler);
        return () => handlers.delete(handler);
    };
    return {send, listen, end};
}

// What a page's console call says, its arguments joined.
export const consoleText = params => params.args.map(arg => arg.value ?? arg.description ?? '').join(' ');

// What an exception in a page says of itself.
export const exceptionText = details => details.exception?.description ?? details.text;

// A click of the primary mouse button at `at`, the pointer moved there first, through `send`
// (method, params) of the page's session.
export async function click(send, {x, y}) {
    await send('Input.dispatchMouseEvent', {type: 'mouseMoved', x, y});
    for (const type of ['mousePressed', 'mouseReleased'])
        await send('Input.dispatchMouseEvent', {type, x, y, button: 'left',
                                                buttons: type === 'mousePressed' ? 1 : 0, clickCount: 1});
}

// The value of a JavaScript expression in a page, its promise's once settled, through `send`
// (method, params) of the page's session; an exception in the page is thrown here, told after
// `label`.
export async function evaluate(send, expression, label) {
    const {result, exceptionDetails} = await send('Runtime.evaluate',
                                                  {expression, awaitPromise: true, returnByValue: true});
    if (exceptionDetails)
        throw new Error(`${label}: ${exceptionText(exceptionDetails)}`);
    return result.value;
}
