object DonutChartForm: TForm
  Width = 480
  Height = 360
  Color = clWindow
  object ChartPanel1: TPXChartPanel
    Left = 0
    Top = 0
    Width = 480
    Height = 360
    BevelOuter = bvNone
    Header.Text = 'Visits by device'
    Header.Font.Size = 12
    Legend.TextStyle = tsCaptionPercent
    Footer.Visible = False
    BottomAxis.Visible = False
    LeftAxis.Visible = False
    RightAxis.Visible = False
    TopAxis.Visible = False
  end
  object Visits: TPXDonutChart
    Panel = ChartPanel1
    Caption = 'Visits'
    InnerRadius = 0.55
    ValueLabelStyle = tsCaption
    Values = <
      item
        Caption = 'Desktop'
        Color = $00B47C1F
        Value = 52.0
      end
      item
        Caption = 'Phone'
        Color = $000E7FFF
        Value = 38.0
      end
      item
        Caption = 'Tablet'
        Color = $002CA02C
        Value = 8.0
      end
      item
        Caption = 'Other'
        Color = $007F7F7F
        Value = 2.0
      end>
  end
end
