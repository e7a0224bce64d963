// The login the plug-in asks for when a review server, a WebDAV comment
// folder or a web service wants a user name and password that the keychain
// does not hold.
//
// ANAuthenticateResource(canStore, store, serverText, realmText) shows the
// Log In dialog: the two texts as the plug-in worded them, the user name,
// the password, and, when the keychain may keep logins (canStore), a box to
// keep this one there, ticked as `store` says. It answers
// {response, Username, Password, SaveCredential}: response is true for OK,
// false (with nothing else) for Cancel or when no dialog can be shown. The
// caller keeps the login in the keychain when SaveCredential is true.
//
// The password lives only in the answer: it is never written to the
// console, never put back into a dialog and never remembered here. The
// function is fixed on the global object, so no later script can put a
// dialog of its own in its place.
(function (global) {
  "use strict";

  function text(value) { return value === undefined || value === null ? "" : String(value); }

  // The last login given, by server and realm, without its password: asked
  // again for the same place soon after, the server has refused it.
  var REFUSAL_WINDOW_MS = 120000;
  var lastGiven = {};

  function place(serverText, realmText) { return serverText + "\n" + realmText; }

  function loginDescription(serverText, realmText, canStore, refused) {
    var elements = [];
    if (refused) {
      elements.push({ type: "static_text", item_id: "rfsd", font: "dialog", bold: true,
                      name: "That user name or password was refused. Please try again." });
    }
    elements.push({ type: "static_text", item_id: "srvr", name: serverText });
    if (realmText) elements.push({ type: "static_text", item_id: "rsrc", name: realmText });
    elements.push(
        { type: "view", align_children: "align_row", elements: [
          { type: "static_text", name: "User name:", width: 90 },
          { type: "edit_text", item_id: "name", char_width: 28 }] },
        { type: "view", align_children: "align_row", elements: [
          { type: "static_text", name: "Password:", width: 90 },
          { type: "edit_text", item_id: "pwrd", char_width: 28, password: true }] });
    if (canStore)
      elements.push({ type: "check_box", item_id: "keep", name: "Keep this login in the keychain" });
    elements.push({ type: "ok_cancel", ok_name: "Log In" });
    return { name: "Log In", elements: elements };
  }

  function authenticateResource(canStore, store, serverText, realmText) {
    var server = text(serverText), realm = text(realmText);
    var mayKeep = canStore === undefined ? true : !!canStore;
    var key = place(server, realm);
    var before = lastGiven[key];
    var refused = !!before && Date.now() - before.at < REFUSAL_WINDOW_MS;
    var answer = { response: false };
    var monitor = {
      initialize: function (dialog) {
        var values = { name: before ? before.user : "", pwrd: "" };
        if (mayKeep) values.keep = store === undefined ? true : !!store;
        dialog.load(values);
        dialog.focus(before ? "pwrd" : "name");
      },
      validate: function (dialog) {
        // A user name is needed; an empty password may be what the server wants.
        if (text(dialog.store()["name"]).trim() !== "") return true;
        app.ANFancyAlertImpl("Log In", [], "Type the user name to log in with.", [], undefined,
                             "OK", undefined, undefined);
        dialog.focus("name");
        return false;
      },
      commit: function (dialog) {
        var values = dialog.store();
        answer = { response: true, Username: text(values["name"]).trim(),
                   Password: text(values["pwrd"]),
                   SaveCredential: mayKeep && values["keep"] === true };
      },
      description: loginDescription(server, realm, mayKeep, refused)
    };
    var result;
    try {
      result = app.execDialog(monitor);
    } catch (e) {
      result = undefined;  // no dialog can be shown: the same as Cancel
    }
    if (result !== "ok" || !answer.response) {
      delete lastGiven[key];
      return { response: false };
    }
    lastGiven[key] = { user: answer.Username, at: Date.now() };
    return answer;
  }

  try {
    Object.defineProperty(global, "ANAuthenticateResource",
                          { value: authenticateResource, writable: false, configurable: false,
                            enumerable: false });
  } catch (e) {
    // Already fixed by an earlier load of this library.
  }
})(this);
