// Debian's Chromium, headless in a profile of its own, driven through the DevTools protocol:
// what the browser tests share, with the server of ../site/serve.mjs.
import {spawn} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

// Starts Chromium and connects to it. `send(method, params, sessionId)` resolves to the result,
// or rejects: on the browser's error, when the session goes before it answers (a page that
// closes as it handles a key may never answer the key), or when no answer came in a minute, which
// no command takes, so that a test fails naming the command instead of hanging; `listen(handler)`
// is given every event; `end()` ends the browser with its helper processes and removes its profile.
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
    const settle = (id, settled) => {
        const command = pending.get(id);
        pending.delete(id);
        clearTimeout(command.timer);
        settled(command);
    };
    socket.addEventListener('message', message => {
        const data = JSON.parse(message.data);
        if (data.id && pending.has(data.id))
            settle(data.id, ({resolve, reject}) =>
                data.error ? reject(new Error(JSON.stringify(data.error))) : resolve(data.result));
        else {
            if (data.method === 'Target.detachedFromTarget')
                for (const [id, command] of pending)
                    if (command.sessionId === data.params.sessionId)
                        settle(id, ({reject}) => reject(new Error(`${command.method}: ${sessionGone}`)));
            handlers.forEach(handler => handler(data));
        }
    });
    const send = (method, params = {}, sessionId) => new Promise((resolve, reject) => {
        const id = nextId++;
        const timer = setTimeout(() => settle(id, () => reject(new Error(`${method}: no answer in a minute`))),
                                 60000);
        pending.set(id, {resolve, reject, method, sessionId, timer});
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

const sessionGone = 'the page\'s session went before it answered';

// Whether a command failed because its page was gone, before it was sent or before it was answered.
export const pageGone = error => error.message.includes('Session with given id not found')
                                 || error.message.includes(sessionGone);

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
