// Headless Chromium for the browser benchmark, as the browser tests start it: pages each in a
// fresh browser context (empty cache and storage), events listened to by session.
import {evaluate, launchChromium} from '../../platform/web/testing/chromium.mjs';

export class Browser {
    // Starts Chromium and connects to it; nothing of its own runs on the network beside the pages.
    static async start() {
        return new Browser(await launchChromium(['--disable-background-networking',
                                                 '--disable-component-update']));
    }

    constructor(chromium) {
        this.chromium = chromium;
    }

    send(method, params = {}, sessionId = undefined) {
        return this.chromium.send(method, params, sessionId).catch(error => {
            throw new Error(method + ': ' + error.message);
        });
    }

    // Calls `listener` with each event of the session (the browser's own, with none) until
    // the returned function is called.
    listen(sessionId, listener) {
        return this.chromium.listen(data => {
            if (data.sessionId === sessionId && data.method)
                listener(data.method, data.params);
        });
    }

    // A blank page in a browser context of its own, attached; closed with `page.close()`.
    async newPage() {
        const {browserContextId} = await this.send('Target.createBrowserContext', {disposeOnDetach: true});
        const {targetId} = await this.send('Target.createTarget', {url: 'about:blank', browserContextId});
        const {sessionId} = await this.send('Target.attachToTarget', {targetId, flatten: true});
        const browser = this;
        return {
            send: (method, params) => browser.send(method, params, sessionId),
            listen: listener => browser.listen(sessionId, listener),
            // The value of a JavaScript expression in the page, promises awaited.
            evaluate(expression) {
                return evaluate((method, params) => browser.send(method, params, sessionId),
                                expression, expression);
            },
            async close() {
                await browser.send('Target.closeTarget', {targetId});
                await browser.send('Target.disposeBrowserContext', {browserContextId});
            },
        };
    }

    // Ends the browser and its helper processes, and removes its profile.
    stop() {
        return this.chromium.end();
    }
}
