object Form1: TForm1
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'Orders per month'
  ClientHeight = 300
  ClientWidth = 480
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Tahoma'
  Font.Style = []
  OldCreateOrder = False
  Position = poScreenCenter
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object ChartPanel1: TPXChartPanel
    Left = 0
    Top = 0
    Width = 480
    Height = 268
    Align = alClient
    TabOrder = 0
    BevelOuter = bvNone
    BottomAxis.Maximum = 12.0
    BottomAxis.Minimum = 0.0
    BottomAxis.Title.Text = 'Month'
    TopAxis.Visible = False
    LeftAxis.Maximum = 500.0
    LeftAxis.Minimum = 0.0
    LeftAxis.Title.Text = 'Orders'
    RightAxis.Visible = False
    Gradient.StartColor = clWhite
    Gradient.EndColor = clSkyBlue
    Footer.Text = 'Source: order book'
    Header.Text = 'Orders per month'
    ExplicitWidth = 464
    ExplicitHeight = 250
  end
  object StatusPanel: TPanel
    Left = 0
    Top = 268
    Width = 480
    Height = 32
    Align = alBottom
    TabOrder = 1
    BevelOuter = bvLowered
    Caption = 'Figures in thousands'
  end
end
