// The review library: what the plug-in's review code calls by name, and the
// comment-store kinds the Reviewing preferences list.
//
// The plug-in calls its functions through the frozen global
// HostReviewLibrary, which no later script can replace; the same functions
// are also put on every Doc object (through HostDocMethods), where a
// document's own scripts may call them.
var HostDocMethods = typeof HostDocMethods === "object" ? HostDocMethods : {};

(function (global) {
  "use strict";

  var TITLE = "Review";

  function text(value) { return value === undefined || value === null ? "" : String(value); }

  // A question or a note in the host's rich alert. Answers true for the
  // first button. In a run without a window the alert is declined unless
  // the run accepts alerts.
  function ask(title, message, entries, okLabel, cancelLabel) {
    var answer = app.ANFancyAlertImpl(title, entries || [], message, [], undefined,
                                      okLabel || "OK", cancelLabel, undefined);
    return answer === "ok";
  }

  function tell(title, message, entries) { ask(title, message, entries, "OK", undefined); }

  function collabAvailable() {
    return typeof Collab === "object" && Collab !== null &&
           typeof Collab.registerReview === "function";
  }

  // The expression an invitation runs on the reviewer's side to test that
  // the program there can take part in a review. It reads only what every
  // program that can take part defines.
  var CHECK_EXPRESSION =
      "(typeof Collab == \"object\" && typeof Collab.registerReview == \"function\" && " +
      "typeof Collab.createVidadItore == \"function\")";

  // ---- shared reviews ----

  // Asked before a document joins a shared review: the user sees where the
  // review's comments are kept and decides. A false answer stops the
  // binding.
  function sharedReviewSecurityDialog(reviewID, source, doc) {
    // The user has just named this review's folder in its own dialog.
    if (userNamedReview) return true;
    var place = text(source);
    try { place = decodeURIComponent(place); } catch (e) { /* shown as it came */ }
    return ask("Shared Review",
               "This document asks to join a shared review whose comments are kept at " +
               place + ". Join the review and let this document exchange comments with " +
               "that place?",
               [{ header: "Review", text: text(reviewID) }], "Join", "Cancel");
  }

  // The folder a shared review keeps its comments in: a folder URL (http,
  // https, file, or smb for a share reached through its mount) or a local
  // path, always ending in "/".
  function sharedFolder(place) {
    var folder = text(place);
    if (!folder) return "";
    if (folder.charAt(0) === "/") folder = "file://" + encodeURI(folder);
    if (!/^(https?|file|smb):\/\//i.test(folder)) return "";
    if (folder.charAt(folder.length - 1) !== "/") folder += "/";
    return folder;
  }

  // Set while a review the user named in askSharedReviewPlace is joined.
  var userNamedReview = false;

  // Asks where a shared review keeps its comments, and, to join a review
  // someone else started, its ID. Answers {place, id}, or nothing when the
  // user cancelled.
  function askSharedReviewPlace(doc) {
    var answer;
    var monitor = {
      initialize: function (dialog) { dialog.load({ fold: "", rvid: "" }); },
      brws: function (dialog) {
        var picked;
        try { picked = Collab.browseForNetworkFolder(); } catch (e) { picked = undefined; }
        if (picked) dialog.load({ fold: text(picked) });
      },
      validate: function (dialog) {
        if (sharedFolder(dialog.store()["fold"])) return true;
        tell("Shared Review", "Type the comment folder's address (http:// or https:// for a " +
                              "WebDAV server's folder, smb:// for a network folder) or choose " +
                              "a folder.");
        return false;
      },
      commit: function (dialog) {
        var values = dialog.store();
        answer = { place: text(values["fold"]), id: text(values["rvid"]).trim() };
      },
      description: {
        name: "Send for Shared Review",
        elements: [
          { type: "static_text",
            name: "Every reviewer's comments are kept in one folder that they all reach:\n" +
                  "a WebDAV server's folder, a network folder or a local folder." },
          { type: "view", align_children: "align_row", elements: [
            { type: "static_text", name: "Comment folder:", width: 110 },
            { type: "edit_text", item_id: "fold", char_width: 34 },
            { type: "button", item_id: "brws", name: "Choose..." }] },
          { type: "view", align_children: "align_row", elements: [
            { type: "static_text", name: "Review ID:", width: 110 },
            { type: "edit_text", item_id: "rvid", char_width: 34 }] },
          { type: "static_text",
            name: "Leave the ID empty to start a new review. To join a review that someone\n" +
                  "else started, type the ID they gave you." },
          { type: "ok_cancel" }]
      }
    };
    return app.execDialog(monitor, undefined, doc) === "ok" ? answer : undefined;
  }

  // Starts a shared review of the document: every reviewer's comments are
  // kept as one feed each in `place`, and exchanged through the resource
  // synchronizer. `reviewID` may be left out (a new one is made). Without a
  // `place` the user is asked for it (and for the ID of a review to join).
  // `joining`: the user joins, by its ID, a review someone else started.
  // Answers the review's ID, or "" when the review could not be started.
  function sendForSharedReview(doc, place, reviewID, joining) {
    if (!collabAvailable() || !doc) return "";
    if (!ensureOwnAddress(true)) return "";
    var asked = false;
    if (place === undefined) {
      var where = askSharedReviewPlace(doc);
      if (!where) return "";
      place = where.place;
      reviewID = where.id;
      joining = !!where.id;
      asked = true;
    }
    var folder = sharedFolder(place);
    if (!folder) {
      tell("Shared Review", "A shared review needs a folder for its comments: a WebDAV " +
                            "server's folder (http or https), a network folder or a local " +
                            "folder.", [{ header: "Comment folder", text: text(place) }]);
      return "";
    }
    var id = text(reviewID) || Collab.createUniqueDocID();
    var joined;
    userNamedReview = asked;
    try {
      // Someone else started the review the user joins: who, the review's
      // feeds tell (an empty initiator is one not known yet).
      joined = Collab.registerReview({ doc: doc, initiator: joining && text(reviewID) ? "" : null,
                                       id: id, source: folder,
                                       driver: "SharedReview", ui: false });
    } finally {
      userNamedReview = false;
    }
    if (joined === false) return "";
    // Asked here, the user learns what the other reviewers need to join.
    if (asked && !text(reviewID)) showSharedReviewStarted(doc, folder, id);
    return id;
  }

  // The folder and ID of a review just started, in fields the user can
  // copy from to pass them on.
  // The folder is reached after this (the review's bar says how that went),
  // so the message claims no more than that the review is recorded.
  function showSharedReviewStarted(doc, folder, id) {
    var name = docFileName(doc);
    // Over the review document's window, whichever window is in front.
    app.execDialog({
      initialize: function (dialog) { dialog.load({ fold: folder, rvid: id }); },
      description: {
        name: "Shared Review: " + name,
        elements: [
          { type: "static_text",
            name: "The shared review of " + name + " is set up; its bar says whether the\n" +
                  "comment folder can be reached. The other reviewers join it from their own\n" +
                  "copy of the document with Send for Shared Review..., this comment folder\n" +
                  "and this review ID." },
          { type: "view", align_children: "align_row", elements: [
            { type: "static_text", name: "Comment folder:", width: 110 },
            { type: "edit_text", item_id: "fold", char_width: 40, readonly: true }] },
          { type: "view", align_children: "align_row", elements: [
            { type: "static_text", name: "Review ID:", width: 110 },
            { type: "edit_text", item_id: "rvid", char_width: 40, readonly: true }] },
          { type: "ok" }]
      }
    }, undefined, doc);
  }

  // The question when a shared-review document with unpublished comments
  // closes: 3 publish them, 2 keep them in the saved document as drafts,
  // 1 close without publishing.
  function sharedReviewCloseDialog(doc, fromMail, prompt) {
    var publish = ask("Shared Review",
                      "Some of your comments in this review are not published yet. " +
                      "Publish them now, so that the other reviewers see them?",
                      [], "Publish", "Don't Publish");
    return publish ? 3 : 1;
  }

  // Called by the Reviewing preferences to set up where comments are kept
  // without the user typing it: the first registered kind that needs no
  // settings becomes the default.
  function autoConfigCommentRepository() {
    if (!collabAvailable()) return false;
    var kinds = ["FSFDF", "DAVFDF", "WD"];
    for (var i = 0; i < kinds.length; ++i) {
      if (Collab.getStoreNoSettings(kinds[i])) {
        Collab.defaultStore = kinds[i];
        return true;
      }
    }
    tell(TITLE, "No place for review comments could be set up by itself. " +
                "Shared reviews need a network folder or a WebDAV server's folder: choose " +
                "one in the Reviewing preferences.");
    return false;
  }

  // ---- e-mail reviews ----

  // The default invitation: records the review for the initiator and
  // leaves the invitation itself (its dialog and its mail) to the program.
  function defaultInvite(doc, hasRecord, url) {
    if (!collabAvailable()) return false;
    if (!hasRecord) Collab.registerReview(doc, null);
    return -1;
  }

  // Sends the reviewer's comments back to the review's initiator: an FDF
  // of the user's own comments goes by mail to the address the review came
  // from (the user sees the message before it goes).
  function sendCommentsToAuthor(doc) {
    if (!collabAvailable() || !doc || !doc.Collab) return false;
    if (!text(doc.Collab.initiatorEmail)) {
      tell("Send Comments", "This review does not say who started it, so the comments " +
                            "cannot be sent back. Export them with Comments > Export and " +
                            "send the file yourself.");
      return false;
    }
    return Collab.returnToInitiator(doc.Collab.docID, true) === true;
  }

  // Whether the document is a review the user received, to which comments
  // can be sent back.
  function sendCommentsToAuthorEnabled(doc) {
    return collabAvailable() && !!doc && !!doc.Collab && !!text(doc.Collab.initiatorEmail);
  }

  // The reviewers' comments come back to the initiator's e-mail address:
  // without one the invitation could not say where to send them, so the
  // user is asked for it first.
  // A shared review names each reviewer's comments for the address too: the
  // user is asked in the same way (`shared`) before one is started or joined.
  function ensureOwnAddress(shared) {
    if (Collab.hasIdentityEmail()) return true;
    try {
      Collab.getIdentity(false, shared
        ? "Your comments in a shared review are published under the e-mail address you " +
          "enter here."
        : "Your reviewers send their comments back to the e-mail address you enter here.");
    } catch (e) { /* no window to ask in: told below */ }
    if (Collab.hasIdentityEmail()) return true;
    tell(shared ? "Shared Review" : TITLE,
         (shared ? "The shared review was not started: your identity has no e-mail address " +
                   "to publish your comments under."
                 : "The review was not started: your identity has no e-mail address for the " +
                   "reviewers' comments to come back to.") +
         " Enter one in the identity dialog (Edit Identity... in a stamp's right-click menu).");
    return false;
  }

  // Starts an e-mail review of the document: it is recorded as the user's
  // review, and the reviewers are invited by mail.
  function sendForReview(doc) {
    if (!collabAvailable() || !doc) return false;
    if (!Collab.isEmailReview(doc)) {
      if (!ensureOwnAddress()) return false;
      Collab.registerReview(doc, null);
    }
    try {
      app.runCommand("InviteOthers");
    } catch (e) {
      return false;
    }
    return true;
  }

  // The invitation that waited for a browser-based review's document, now
  // that the document is open at its address: the user invites reviewers
  // to it (the program's invitation, with the document's address).
  function browserReviewInvite(doc, url) {
    if (!collabAvailable() || !doc) return false;
    try {
      app.runCommand("InviteToOpenReview");
    } catch (e) {
      return false;
    }
    return true;
  }

  // ---- browser-based reviews ----

  var BBR_TITLE = "Browser-Based Review";

  // A Collab member's refusal, without the member's name in front.
  function refusal(e) { return text(e && e.message).replace(/^[A-Za-z]+: /, ""); }

  function isFolderAddress(place) {
    var folder = text(place).trim();
    return folder.charAt(0) === "/" || /^(https?|file):\/\/./i.test(folder);
  }

  function isWebAddress(place) { return /^https?:\/\//i.test(text(place).trim()); }

  // The comment store of a folder typed or chosen in the wizard: a WebDAV
  // server's folder keeps them as "DAVFDF", any other folder as "FSFDF".
  function storeOfFolder(folder) {
    var place = text(folder).trim();
    if (place.charAt(0) === "/") place = "file://" + encodeURI(place);
    if (place.charAt(place.length - 1) !== "/") place += "/";
    return { kind: isWebAddress(place) ? "DAVFDF" : "FSFDF", settings: place };
  }

  function storeDescription(store) {
    var kinds = { FSFDF: "Network folder", DAVFDF: "WebDAV server" };
    var kind = kinds[store.kind] || store.kind;
    return store.settings ? kind + ": " + store.settings : kind;
  }

  function docFileName(doc) {
    var name = "";
    try { name = text(doc.documentFileName); } catch (e) { name = ""; }
    if (!name) { try { name = text(doc.Collab.fileName); } catch (e2) { name = ""; } }
    return name || "the document";
  }

  // One page of the wizard: "ok" goes on, "other" goes back, "cancel" (or
  // the window closed) ends the wizard. `check` answers a message when the
  // page's values cannot go on.
  function wizardPage(name, elements, values, check, extra, first, last, focus) {
    var answer;
    var buttons = first
        ? { type: "ok_cancel", ok_name: last ? "Finish" : "Next >" }
        : { type: "ok_cancel_other", ok_name: last ? "Finish" : "Next >",
            other_name: "< Back" };
    var monitor = {
      initialize: function (dialog) {
        dialog.load(values);
        // Return goes on, from whatever field the user typed in.
        dialog.makeDefault("ok");
        if (focus) dialog.focus(focus);
      },
      validate: function (dialog) {
        var problem = check ? check(dialog.store()) : "";
        if (!problem) return true;
        tell(BBR_TITLE, problem);
        return false;
      },
      commit: function (dialog) { answer = dialog.store(); },
      other: function (dialog) { answer = dialog.store(); dialog.end("other"); },
      description: { name: BBR_TITLE + " - " + name, elements: elements.concat([buttons]) }
    };
    for (var key in extra) monitor[key] = extra[key];
    var result;
    try { result = app.execDialog(monitor); } catch (e) { result = "cancel"; }
    if (result !== "ok" && result !== "other") return "cancel";
    // What was typed stays for the next showing; only the page's own
    // fields, since loading a button's value would blank its label.
    for (var k in values) if (answer && k in answer) values[k] = answer[k];
    return result === "ok" ? "ok" : "back";
  }

  function chooseInto(item) {
    return function (dialog) {
      var picked;
      try { picked = Collab.chooseBrowserReviewFolder(); } catch (e) { picked = undefined; }
      if (picked) { var values = {}; values[item] = text(picked); dialog.load(values); }
    };
  }

  function uploadPage(state) {
    return wizardPage("Upload Folder", [
      { type: "static_text",
        name: "Where should the document go? Every reviewer opens it there and comments\n" +
              "on it in this program's external window." },
      { type: "view", align_children: "align_row", elements: [
        { type: "static_text", name: "Upload folder:", width: 110 },
        { type: "edit_text", item_id: "fold", char_width: 40 },
        { type: "button", item_id: "brws", name: "Choose..." }] },
      { type: "static_text",
        name: "A WebDAV server's folder (http:// or https://), or a folder of this computer\n" +
              "or of the network that every reviewer reaches." }],
      state.page1, function (values) {
        return isFolderAddress(values.fold) ? "" :
            "Type the upload folder's address (http:// or https:// for a WebDAV server's " +
            "folder) or choose a folder.";
      }, { brws: chooseInto("fold") }, true, false, "fold");
  }

  function storePage(state) {
    var preferred = state.preferred;
    var elements = [
      { type: "static_text",
        name: "Where are the reviewers' comments kept? Each reviewer's comments are kept as\n" +
              "one file there, and every reviewer sees the others' comments." }];
    if (preferred) {
      elements.push({ type: "radio", item_id: "pref", group_id: "stor",
                      name: "As the Reviewing preferences say (" + storeDescription(preferred) + ")" });
      elements.push({ type: "radio", item_id: "here", group_id: "stor",
                      name: "In this folder:" });
    } else {
      elements.push({ type: "static_text",
                      name: "The Reviewing preferences name no place for comments: name a folder." });
    }
    elements.push({ type: "view", align_children: "align_row", elements: [
      { type: "static_text", name: "Comment folder:", width: 110 },
      { type: "edit_text", item_id: "cfol", char_width: 40 },
      { type: "button", item_id: "cbrw", name: "Choose..." }] });
    return wizardPage("Comments", elements, state.page2, function (values) {
      if (preferred && values.pref === true) return "";
      return isFolderAddress(values.cfol) ? "" :
          "Type the comment folder's address (http:// or https:// for a WebDAV server's " +
          "folder) or choose a folder.";
    }, { cbrw: chooseInto("cfol") }, false, false, "cfol");
  }

  function reviewersPage(state) {
    return wizardPage("Reviewers", [
      { type: "static_text",
        name: "Who is invited? Separate addresses with \";\". The invitation gives the\n" +
              "document's address and a link that opens it." },
      { type: "view", align_children: "align_row", elements: [
        { type: "static_text", name: "To:", width: 80 },
        { type: "edit_text", item_id: "toad", char_width: 46 }] },
      { type: "view", align_children: "align_row", elements: [
        { type: "static_text", name: "Cc:", width: 80 },
        { type: "edit_text", item_id: "ccad", char_width: 46 }] },
      { type: "view", align_children: "align_row", elements: [
        { type: "static_text", name: "Subject:", width: 80 },
        { type: "edit_text", item_id: "subj", char_width: 46 }] },
      { type: "view", align_children: "align_row", elements: [
        { type: "static_text", name: "Message:", width: 80 },
        { type: "edit_text", item_id: "mesg", char_width: 46, char_height: 6, multiline: true }] }],
      state.page3, function (values) {
        return text(values.toad).replace(/[;,\s]/g, "") ? "" :
            "Type the e-mail address of at least one reviewer.";
      }, {}, false, false, "toad");
  }

  function finishPage(state) {
    var store = state.store;
    return wizardPage("Finish", [
      { type: "static_text", name: "The review starts when you click Finish:" },
      { type: "static_text",
        name: "The document goes to " + text(state.page1.fold).trim() + "\n" +
              "Comments are kept in: " + storeDescription(store) + "\n" +
              "The invitation goes to " + text(state.page3.toad).trim() },
      { type: "static_text",
        name: "The document then opens at its address in the external window." }],
      {}, null, {}, false, true);
  }

  // The wizard of a browser-based review of the document: it asks for the
  // upload folder, the place of the comments and the reviewers, and answers
  // what the user chose ({ folder, storeKind, storeSettings, to, cc,
  // subject, message, state }), or "" when the user cancelled. The program
  // then uploads the copy with the review in it, records the review as the
  // user's and invites the reviewers, without holding up the window. When
  // the upload was refused, the program shows the wizard again with
  // `previous` ({ state, refusal }): it says why, and opens on the folder
  // page with everything the user typed.
  function browserReviewInit(doc, hasRecord, previous) {
    if (!collabAvailable() || !doc || typeof Collab.uploadForBrowserReview !== "function") {
      tell(BBR_TITLE, "A browser-based review starts from a document: open the document first.");
      return "";
    }
    var again = previous && typeof previous === "object" && previous.state &&
                typeof previous.state === "object" ? previous.state : undefined;
    var state = again;
    if (again) {
      tell(BBR_TITLE, text(previous.refusal));
    } else {
      if (hasRecord && !ask(BBR_TITLE, "This document already takes part in a review. Start a " +
                                       "browser-based review of it as well?", [], "Start", "Cancel"))
        return "";
      if (!ensureOwnAddress()) return "";
      var defaults = Collab.getBrowserReviewDefaults() || {};
      var preferred = text(defaults.storeKind) && text(defaults.storeSettings)
          ? { kind: text(defaults.storeKind), settings: text(defaults.storeSettings) } : undefined;
      var name = docFileName(doc);
      state = {
        preferred: preferred,
        page1: { fold: text(defaults.folder) },
        page2: preferred ? { pref: true, here: false, cfol: "" } : { cfol: text(defaults.folder) },
        page3: { toad: "", ccad: "", subj: "Please review " + name,
                 mesg: "Please review " + name + " and add your comments. Open it at the " +
                      "address below, comment on it and publish your comments." }
      };
    }
    var preferredStore = state.preferred && text(state.preferred.kind) ? state.preferred : undefined;
    state.preferred = preferredStore;
    var pages = [uploadPage, storePage, reviewersPage, finishPage];
    var at = 0;
    for (;;) {
      if (at === 1 && !text(state.page2.cfol)) state.page2.cfol = text(state.page1.fold);
      if (at === 3) {
        state.store = preferredStore && state.page2.pref === true ? preferredStore
                                                                  : storeOfFolder(state.page2.cfol);
      }
      var step = pages[at](state);
      if (step === "cancel") return "";
      if (step === "back") { at = Math.max(0, at - 1); continue; }
      if (at < pages.length - 1) { ++at; continue; }
      return { folder: text(state.page1.fold).trim(), storeKind: text(state.store.kind),
               storeSettings: text(state.store.settings), to: text(state.page3.toad),
               cc: text(state.page3.ccad), subject: text(state.page3.subj),
               message: text(state.page3.mesg), state: state };
    }
  }

  // How a browser-based review's start ended, told to the user: `outcome`
  // gives the copy's address and what was refused. Answers the address to
  // open, or "" when the review did not start.
  function browserReviewEnded(outcome) {
    outcome = outcome || {};
    var address = text(outcome.address);
    if (!address) {
      if (text(outcome.uploadRefusal)) tell(BBR_TITLE, text(outcome.uploadRefusal));
      return "";
    }
    if (text(outcome.recordRefusal)) {
      tell(BBR_TITLE, "The document is at " + address + ", but the review could not be " +
                      "recorded: " + text(outcome.recordRefusal));
      return "";
    }
    if (text(outcome.inviteRefusal)) {
      tell(BBR_TITLE, "The review has started: the document is at " + address + ". " +
                      text(outcome.inviteRefusal) + " Or send the reviewers the address yourself.");
    }
    return address;
  }

  // The Review link's "initiate=OnlineReview", and other scripts: the same
  // wizard, through the Comments menu's item, so that the review's address
  // opens once it has started.
  function sendForBrowserReview(doc) {
    try {
      app.runCommand("Vidadi:BrowserBasedReview");
    } catch (e) {
      tell(BBR_TITLE, "A browser-based review cannot start here: it needs a document saved " +
                      "as a file, in front, and mail to send the invitation. (An external " +
                      "window's document is on the web already.)");
      return false;
    }
    return true;
  }

  // A message with a tip underneath, the way review messages explain
  // themselves; `title` may be left out.
  function alertWithHelp(message, tip, title) {
    var entries = tip ? [{ header: "Tip", text: text(tip) }] : [];
    tell(title ? text(title) : TITLE, text(message), entries);
  }

  // ---- the comment-store kinds of the Reviewing preferences ----

  // Folders on a network share, WebDAV servers and web servers keep the
  // comments of shared reviews. Each kind is listed so that a review that
  // names it finds it; making one answers, clearly, that it is not there.
  function unavailableStore(kind, where) {
    return {
      create: function (doc, user, settings) {
        tell("Shared Review",
             "Comments cannot be kept on " + where + " yet: this program cannot reach " +
             "network folders. Choose another way to review this document, such as " +
             "e-mail.", [{ header: "Comment store", text: kind }]);
        return undefined;
      }
    };
  }

  // A folder (a path, or a file URL of one) keeps every reviewer's comments
  // as one FDF file; the kind's settings name the folder.
  var folderStore = {
    create: function (doc, user, settings) {
      var folder = text(settings);
      if (/^file:\/\//i.test(folder))
        folder = decodeURIComponent(folder.replace(/^file:\/\/[^\/]*/i, ""));
      if (!folder) {
        tell("Shared Review", "No folder is set for review comments. Choose one in the " +
                              "Reviewing preferences.", [{ header: "Comment store", text: "FSFDF" }]);
        return undefined;
      }
      return new FSVidadItore(doc, text(user), folder);
    }
  };

  // The WebDAV folder a store's settings name: an http or https URL, ending
  // in "/"; "" for settings that name none.
  function webFolder(settings) {
    var folder = text(settings).replace(/^\s+|\s+$/g, "");
    if (!/^https?:\/\/[^\/?#]+/i.test(folder)) return "";
    if (folder.charAt(folder.length - 1) !== "/") folder += "/";
    return folder;
  }

  // A WebDAV server's folder. Who asks decides what is made (`byScript`):
  // - a script's Collab.createVidadItore (a document's own script, the
  //   script of a review's invitation or of a document opened from the web,
  //   the console) asks for this document's comment store: every reviewer's
  //   comments as one FDF file in the folder, as a network folder keeps
  //   them, read and written by the program's WebDAV client;
  // - the program itself, binding a review to a document that has no store
  //   of its own while this is the default kind, starts a shared review:
  //   every reviewer's comments as a feed in the folder, exchanged through
  //   the resource synchronizer, in a store the program binds itself.
  var sharedStore = {
    create: function (doc, user, settings, byScript) {
      if (!text(settings)) {
        tell("Shared Review", "No WebDAV folder is set for review comments. Choose one in " +
                              "the Reviewing preferences.", [{ header: "Comment store", text: "DAVFDF" }]);
        return undefined;
      }
      if (byScript) {
        var folder = webFolder(settings);
        if (!folder) {
          tell("Review", "This review's comments are kept in a WebDAV folder, but its address " +
                         "cannot be used: a WebDAV folder's address begins with http:// or " +
                         "https:// and names the server.",
               [{ header: "Comment store", text: "DAVFDF" },
                { header: "Folder", text: text(settings) }]);
          return undefined;
        }
        return new FSVidadItore(doc, text(user), folder, "CHTTP");
      }
      if (!sharedFolder(settings)) {
        tell("Shared Review", "The WebDAV folder set for review comments is not one. Choose " +
                              "another in the Reviewing preferences.",
             [{ header: "Comment store", text: "DAVFDF" }, { header: "Folder", text: text(settings) }]);
        return undefined;
      }
      sendForSharedReview(doc, settings);
      return undefined;  // the program binds the review's store itself
    }
  };

  function registerStoreKinds() {
    if (!collabAvailable() || typeof Collab.addVidadItore !== "function") return;
    Collab.addVidadItore("FSFDF", "Network folder",
                         typeof FSVidadItore !== "undefined"
                             ? folderStore : unavailableStore("FSFDF", "a network folder"));
    Collab.addVidadItore("DAVFDF", "WebDAV server", sharedStore);
    Collab.addVidadItore("WD", "Web server", unavailableStore("WD", "a web server"));
    Collab.setStoreFSBased("FSFDF", true);
    Collab.setStoreFSBased("DAVFDF", false);
    Collab.setStoreFSBased("WD", false);
  }

  var library = {
    CBSharedReviewSecurityDialog: sharedReviewSecurityDialog,
    CBAutoConfigCommentRepository: autoConfigCommentRepository,
    ANDefaultInvite: defaultInvite,
    ANSendCommentsToAuthor: sendCommentsToAuthor,
    ANSendCommentsToAuthorEnabled: sendCommentsToAuthorEnabled,
    ANSendForReview: sendForReview,
    ANSendForBrowserReview: sendForBrowserReview,
    CBBBRInit: browserReviewInit,
    CBBBREnded: browserReviewEnded,
    ANSendForSharedReview: sendForSharedReview,
    CBBBRInvite: browserReviewInvite,
    CBSharedReviewCloseDialog: sharedReviewCloseDialog,
    ANAlertWithHelp: alertWithHelp,
    CBCanDoWorkflowCheckExpr: CHECK_EXPRESSION
  };
  Object.freeze(library);
  if (!global.HostReviewLibrary) {
    Object.defineProperty(global, "HostReviewLibrary",
                          { value: library, writable: false, configurable: false, enumerable: false });
  }

  global.CBAutoConfigCommentRepository = autoConfigCommentRepository;
  global.ANSendCommentsToAuthor = sendCommentsToAuthor;
  global.ANSendForReview = sendForReview;
  global.ANSendForBrowserReview = sendForBrowserReview;
  global.ANSendForSharedReview = sendForSharedReview;
  global.ANAlertWithHelp = alertWithHelp;

  // Doc methods take the document as `this` when a document calls them.
  HostDocMethods.CBSharedReviewSecurityDialog = sharedReviewSecurityDialog;
  HostDocMethods.CBSharedReviewCloseDialog = function (doc, fromMail, prompt) {
    return sharedReviewCloseDialog(doc || this, fromMail, prompt);
  };
  HostDocMethods.ANSendForSharedReview = function (place, reviewID, joining) {
    return sendForSharedReview(this, place, reviewID, joining);
  };
  HostDocMethods.ANDefaultInvite = function (doc, hasRecord, url) {
    return defaultInvite(doc || this, hasRecord, url);
  };
  HostDocMethods.ANSendCommentsToAuthor = function (doc) { return sendCommentsToAuthor(doc || this); };
  HostDocMethods.ANSendCommentsToAuthorEnabled = function (doc) {
    return sendCommentsToAuthorEnabled(doc || this);
  };
  HostDocMethods.CBBBRInvite = function (doc, url) { return browserReviewInvite(doc || this, url); };
  HostDocMethods.CBBBRInit = function (doc, hasRecord) {
    return browserReviewInit(doc || this, hasRecord);
  };
  HostDocMethods.CBCanDoWorkflowCheckExpr = CHECK_EXPRESSION;

  registerStoreKinds();
})(this);
