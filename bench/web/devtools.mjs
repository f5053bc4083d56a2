// Headless Chromium driven through the DevTools protocol, for the browser benchmark: one browser
// with a profile of its own, pages each in a fresh browser context (empty cache and storage).
import {spawn} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

export class Browser {
    // Starts Chromium and connects to it.
    static async start() {
        const profile = mkdtempSync(join(tmpdir(), 'web-bench-'));
        const process = spawn('chromium', ['--headless=new', '--no-sandbox', '--disable-gpu', '--no-first-run',
            '--remote-debugging-port=0', `--user-data-dir=${profile}`, '--window-size=800,600',
            '--disable-background-networking', '--disable-component-update', 'about:blank'],
            {stdio: ['ignore', 'ignore', 'pipe'], detached: true});
        const endpoint = await new Promise((resolve, reject) => {
            let seen = '';
            process.stderr.on('data', data => {
                seen += data;
                const found = seen.match(/DevTools listening on (ws:\S+)/);
                if (found)
                    resolve(found[1]);
            });
            process.on('exit', () => reject(new Error('chromium ended: ' + seen)));
        });
        const socket = new WebSocket(endpoint);
        await new Promise((resolve, reject) => {
            socket.addEventListener('open', resolve);
            socket.addEventListener('error', reject);
        });
        return new Browser(process, profile, socket);
    }

    constructor(process, profile, socket) {
        this.process = process;
        this.profile = profile;
        this.socket = socket;
        this.nextId = 1;
        this.pending = new Map();
        this.listeners = new Set();
        socket.addEventListener('message', message => {
            const data = JSON.parse(message.data);
            if (data.id && this.pending.has(data.id)) {
                const {resolve, reject, method} = this.pending.get(data.id);
                this.pending.delete(data.id);
                data.error ? reject(new Error(method + ': ' + JSON.stringify(data.error))) : resolve(data.result);
            } else
                this.listeners.forEach(listener => listener(data));
        });
    }

    send(method, params = {}, sessionId = undefined) {
        return new Promise((resolve, reject) => {
            const id = this.nextId++;
            this.pending.set(id, {resolve, reject, method});
            this.socket.send(JSON.stringify({id, method, params, sessionId}));
        });
    }

    // Calls `listener` with each event of the session until the returned function is called.
    listen(sessionId, listener) {
        const filtered = data => {
            if (data.sessionId === sessionId && data.method)
                listener(data.method, data.params);
        };
        this.listeners.add(filtered);
        return () => this.listeners.delete(filtered);
    }

    // A blank page in a browser context of its own, attached; closed with `page.close()`.
    async newPage() {
        const {browserContextId} = await this.send('Target.createBrowserContext', {disposeOnDetach: true});
        const {targetId} = await this.send('Target.createTarget', {url: 'about:blank', browserContextId});
        const {sessionId} = await this.send('Target.attachToTarget', {targetId, flatten: true});
        const browser = this;
        return {
            sessionId,
            send: (method, params) => browser.send(method, params, sessionId),
            listen: listener => browser.listen(sessionId, listener),
            // The value of a JavaScript expression in the page, promises awaited.
            async evaluate(expression) {
                const {result, exceptionDetails} = await browser.send('Runtime.evaluate',
                    {expression, awaitPromise: true, returnByValue: true}, sessionId);
                if (exceptionDetails)
                    throw new Error(expression + ': ' + (exceptionDetails.exception?.description
                                                         ?? exceptionDetails.text));
                return result.value;
            },
            async close() {
                await browser.send('Target.closeTarget', {targetId});
                await browser.send('Target.disposeBrowserContext', {browserContextId});
            },
        };
    }

    // Ends the browser and its helper processes, and removes its profile.
    async stop() {
        this.process.removeAllListeners('exit');
        const ended = new Promise(resolve => this.process.on('exit', resolve));
        this.socket.close();
        process.kill(-this.process.pid, 'SIGTERM');
        await ended;
        try {
            process.kill(-this.process.pid, 'SIGKILL');
        } catch {
        }
        rmSync(this.profile, {recursive: true, force: true, maxRetries: 20, retryDelay: 100});
    }
}
