/*
 * Plays a click as a short colour change with a shutter sound, then swaps the shooting controls
 * for CardProfil. Start hooks OnButtonClick to the button; a click tints the image and starts
 * Shutter, which ends by calling Close. PrintCard is a separate entry that changes cameras, shows
 * Card and completes the level.
 */
#include "minigames/TakePicture.h"

#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "levels/GameManager.h"

void TakePicture::Start() {
    // Saved before a click can tint the image, since the listener is added only afterwards;
    // Shutter restores this value.
    if (buttonImage) originalColor = buttonImage->color;
    if (ClickPicture) ClickPicture->onClick.AddListener(this, "OnButtonClick");
}

void TakePicture::OnButtonClick() {
    if (buttonImage) buttonImage->color = clickColor;
    StartSequence(Shutter());
}

wf::Sequence TakePicture::Shutter() {
    // With a clickDuration of 0.5, the sound and the old colour come at 0.5 s and Close at 1 s.
    co_await wf::Wait(clickDuration);
    if (GameManager* gm = GameManager::Instance; gm && CameraCaptureClip)
        if (auto* source = gm->GetComponent<wf::AudioSource>())
            source->PlayOneShot(CameraCaptureClip, 1);
    if (buttonImage) buttonImage->color = originalColor;
    co_await wf::Wait(clickDuration);
    Close();
}

void TakePicture::Close() {
    if (ClickPicture) ClickPicture->gameObject().SetActive(false);
    if (buttonImage) buttonImage->gameObject().SetActive(false);
    if (CardProfil) CardProfil->SetActive(true);
}

void TakePicture::PrintCard() {
    if (PictureCamer) PictureCamer->SetActive(false);
    if (printerCamer) printerCamer->SetActive(true);
    if (Card) Card->SetActive(true);
    if (GameManager* gm = GameManager::Instance) gm->LevelComplete();
    // Comes last, after the manager has been told of the completion.
    gameObject().SetActive(false);
}

void TakePicture::Reflect(wf::TypeBuilder<TakePicture>& t) {
    t.field("buttonImage", &TakePicture::buttonImage)
        .field("clickColor", &TakePicture::clickColor)
        .field("clickDuration", &TakePicture::clickDuration)
        .field("ClickPicture", &TakePicture::ClickPicture)
        .field("CardProfil", &TakePicture::CardProfil)
        .field("PictureCamer", &TakePicture::PictureCamer)
        .field("printerCamer", &TakePicture::printerCamer)
        .field("Card", &TakePicture::Card)
        .field("CameraCaptureClip", &TakePicture::CameraCaptureClip)
        .field("originalColor", &TakePicture::originalColor)
        .op("OnButtonClick", &TakePicture::OnButtonClick)
        .op("Close", &TakePicture::Close)
        .op("PrintCard", &TakePicture::PrintCard);
}
